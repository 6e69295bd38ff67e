#pragma once
// Moved to widgets/scroll/ListItemData.h; this path resolves only while code still names the old one.
#include "widgets/scroll/ListItemData.h"
