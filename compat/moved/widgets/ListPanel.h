#pragma once
// Moved to widgets/scroll/ListPanel.h; this path resolves only while code still names the old one.
#include "widgets/scroll/ListPanel.h"
