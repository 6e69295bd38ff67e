#pragma once
// Moved to model/tables/HeroContainer.h; this path resolves only while code still names the old one.
#include "model/tables/HeroContainer.h"
