#pragma once
// Moved to core/thread/TaskParams.h; this path resolves only while code still names the old one.
#include "core/thread/TaskParams.h"
