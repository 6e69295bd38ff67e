#pragma once
// Moved to model/tables/ItemBasicData.h; this path resolves only while code still names the old one.
#include "model/tables/ItemBasicData.h"
