#pragma once
// Moved to core/thread/ThreadMain.h; this path resolves only while code still names the old one.
#include "core/thread/ThreadMain.h"
