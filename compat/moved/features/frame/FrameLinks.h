#pragma once
// Moved to frame/FrameLinks.h; this path resolves only while code still names the old one.
#include "frame/FrameLinks.h"
