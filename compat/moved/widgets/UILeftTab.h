#pragma once
// Moved to widgets/buttons/UILeftTab.h; this path resolves only while code still names the old one.
#include "widgets/buttons/UILeftTab.h"
