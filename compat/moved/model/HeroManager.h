#pragma once
// Moved to model/hero/HeroManager.h; this path resolves only while code still names the old one.
#include "model/hero/HeroManager.h"
