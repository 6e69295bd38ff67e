#pragma once
// Moved to widgets/buttons/UITabGroup.h; this path resolves only while code still names the old one.
#include "widgets/buttons/UITabGroup.h"
