#pragma once
// Moved to frame/FrameShareSource.h; this path resolves only while code still names the old one.
#include "frame/FrameShareSource.h"
