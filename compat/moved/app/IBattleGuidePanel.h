#pragma once
// Moved to app/ui/IBattleGuidePanel.h; this path resolves only while code still names the old one.
#include "app/ui/IBattleGuidePanel.h"
