#pragma once
// Moved to frame/MainModule.h; this path resolves only while code still names the old one.
#include "frame/MainModule.h"
