#pragma once
// Moved to model/tables/HeroStrategyData.h; this path resolves only while code still names the old one.
#include "model/tables/HeroStrategyData.h"
