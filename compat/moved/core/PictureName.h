#pragma once
// Moved to core/res/PictureName.h; this path resolves only while code still names the old one.
#include "core/res/PictureName.h"
