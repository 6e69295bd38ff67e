#pragma once
// Moved to model/user/EnergyRegeneration.h; this path resolves only while code still names the old one.
#include "model/user/EnergyRegeneration.h"
