#pragma once
// Moved to core/res/ImageRes.h; this path resolves only while code still names the old one.
#include "core/res/ImageRes.h"
