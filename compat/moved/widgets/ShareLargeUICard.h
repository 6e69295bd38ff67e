#pragma once
// Moved to widgets/cards/ShareLargeUICard.h; this path resolves only while code still names the old one.
#include "widgets/cards/ShareLargeUICard.h"
