#pragma once
// Moved to core/thread/WorkerMessages.h; this path resolves only while code still names the old one.
#include "core/thread/WorkerMessages.h"
