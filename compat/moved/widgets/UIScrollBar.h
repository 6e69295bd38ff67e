#pragma once
// Moved to widgets/scroll/UIScrollBar.h; this path resolves only while code still names the old one.
#include "widgets/scroll/UIScrollBar.h"
