#pragma once
// Moved to model/wire/DSocietyInfo.h; this path resolves only while code still names the old one.
#include "model/wire/DSocietyInfo.h"
