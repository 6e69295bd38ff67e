#pragma once
// Moved to model/wire/DEquipInfo.h; this path resolves only while code still names the old one.
#include "model/wire/DEquipInfo.h"
