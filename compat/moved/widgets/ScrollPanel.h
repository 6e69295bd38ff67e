#pragma once
// Moved to widgets/scroll/ScrollPanel.h; this path resolves only while code still names the old one.
#include "widgets/scroll/ScrollPanel.h"
