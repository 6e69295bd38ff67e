#pragma once
// Moved to model/tables/HeroData.h; this path resolves only while code still names the old one.
#include "model/tables/HeroData.h"
