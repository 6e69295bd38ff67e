#pragma once
// Moved to model/items/Trinket.h; this path resolves only while code still names the old one.
#include "model/items/Trinket.h"
