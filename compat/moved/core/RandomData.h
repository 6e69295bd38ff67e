#pragma once
// Moved to core/base/RandomData.h; this path resolves only while code still names the old one.
#include "core/base/RandomData.h"
