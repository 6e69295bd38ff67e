#pragma once
// Moved to widgets/scroll/ScrollPanelEvent.h; this path resolves only while code still names the old one.
#include "widgets/scroll/ScrollPanelEvent.h"
