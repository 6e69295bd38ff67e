#pragma once
// Moved to model/tables/VipContainer.h; this path resolves only while code still names the old one.
#include "model/tables/VipContainer.h"
