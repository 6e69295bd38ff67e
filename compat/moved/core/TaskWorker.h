#pragma once
// Moved to core/thread/TaskWorker.h; this path resolves only while code still names the old one.
#include "core/thread/TaskWorker.h"
