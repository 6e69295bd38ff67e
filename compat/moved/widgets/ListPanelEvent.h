#pragma once
// Moved to widgets/scroll/ListPanelEvent.h; this path resolves only while code still names the old one.
#include "widgets/scroll/ListPanelEvent.h"
