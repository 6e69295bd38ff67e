#pragma once
// Moved to model/items/Equip.h; this path resolves only while code still names the old one.
#include "model/items/Equip.h"
