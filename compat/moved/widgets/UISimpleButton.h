#pragma once
// Moved to widgets/buttons/UISimpleButton.h; this path resolves only while code still names the old one.
#include "widgets/buttons/UISimpleButton.h"
