#pragma once
// Moved to core/thread/TaskMain.h; this path resolves only while code still names the old one.
#include "core/thread/TaskMain.h"
