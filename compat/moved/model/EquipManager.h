#pragma once
// Moved to model/items/EquipManager.h; this path resolves only while code still names the old one.
#include "model/items/EquipManager.h"
