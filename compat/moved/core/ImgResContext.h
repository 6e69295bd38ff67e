#pragma once
// Moved to core/res/ImgResContext.h; this path resolves only while code still names the old one.
#include "core/res/ImgResContext.h"
