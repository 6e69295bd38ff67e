#pragma once
// Moved to app/ui/IGuidePanel.h; this path resolves only while code still names the old one.
#include "app/ui/IGuidePanel.h"
