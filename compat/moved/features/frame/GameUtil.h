#pragma once
// Moved to frame/GameUtil.h; this path resolves only while code still names the old one.
#include "frame/GameUtil.h"
