#pragma once
// Moved to core/res/ImageView.h; this path resolves only while code still names the old one.
#include "core/res/ImageView.h"
