#pragma once
// Moved to model/tables/ItemContainer.h; this path resolves only while code still names the old one.
#include "model/tables/ItemContainer.h"
