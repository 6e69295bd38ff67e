#pragma once
// Moved to widgets/buttons/UITabButton.h; this path resolves only while code still names the old one.
#include "widgets/buttons/UITabButton.h"
