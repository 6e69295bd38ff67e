#pragma once
// Moved to core/res/XMLRes.h; this path resolves only while code still names the old one.
#include "core/res/XMLRes.h"
