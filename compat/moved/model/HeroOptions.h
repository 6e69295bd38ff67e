#pragma once
// Moved to model/tables/HeroOptions.h; this path resolves only while code still names the old one.
#include "model/tables/HeroOptions.h"
