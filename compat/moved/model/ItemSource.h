#pragma once
// Moved to model/tables/ItemSource.h; this path resolves only while code still names the old one.
#include "model/tables/ItemSource.h"
