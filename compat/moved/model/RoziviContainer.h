#pragma once
// Moved to model/tables/RoziviContainer.h; this path resolves only while code still names the old one.
#include "model/tables/RoziviContainer.h"
