#pragma once
// Moved to model/tables/ItemData.h; this path resolves only while code still names the old one.
#include "model/tables/ItemData.h"
