#pragma once
// Moved to widgets/cards/ShareSmallUICard.h; this path resolves only while code still names the old one.
#include "widgets/cards/ShareSmallUICard.h"
