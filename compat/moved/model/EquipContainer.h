#pragma once
// Moved to model/tables/EquipContainer.h; this path resolves only while code still names the old one.
#include "model/tables/EquipContainer.h"
