#pragma once
// Moved to model/view/EquipStrengthenUiData.h; this path resolves only while code still names the old one.
#include "model/view/EquipStrengthenUiData.h"
