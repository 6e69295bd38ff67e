#pragma once
// Moved to app/ui/IQuickGuidePanel.h; this path resolves only while code still names the old one.
#include "app/ui/IQuickGuidePanel.h"
