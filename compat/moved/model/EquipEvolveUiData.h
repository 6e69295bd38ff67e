#pragma once
// Moved to model/view/EquipEvolveUiData.h; this path resolves only while code still names the old one.
#include "model/view/EquipEvolveUiData.h"
