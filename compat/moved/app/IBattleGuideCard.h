#pragma once
// Moved to app/ui/IBattleGuideCard.h; this path resolves only while code still names the old one.
#include "app/ui/IBattleGuideCard.h"
