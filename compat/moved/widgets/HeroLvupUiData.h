#pragma once
// Moved to widgets/cards/HeroLvupUiData.h; this path resolves only while code still names the old one.
#include "widgets/cards/HeroLvupUiData.h"
