#pragma once
// Moved to model/tables/FullTime.h; this path resolves only while code still names the old one.
#include "model/tables/FullTime.h"
