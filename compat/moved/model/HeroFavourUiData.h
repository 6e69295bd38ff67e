#pragma once
// Moved to model/view/HeroFavourUiData.h; this path resolves only while code still names the old one.
#include "model/view/HeroFavourUiData.h"
