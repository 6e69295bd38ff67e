#pragma once
// Moved to widgets/scroll/ListItem.h; this path resolves only while code still names the old one.
#include "widgets/scroll/ListItem.h"
