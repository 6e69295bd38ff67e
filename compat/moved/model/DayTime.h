#pragma once
// Moved to model/tables/DayTime.h; this path resolves only while code still names the old one.
#include "model/tables/DayTime.h"
