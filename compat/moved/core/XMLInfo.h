#pragma once
// Moved to core/data/XMLInfo.h; this path resolves only while code still names the old one.
#include "core/data/XMLInfo.h"
