#pragma once
// Moved to core/base/Properties.h; this path resolves only while code still names the old one.
#include "core/base/Properties.h"
