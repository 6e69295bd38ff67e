#pragma once
// Moved to core/thread/WorkerAgent.h; this path resolves only while code still names the old one.
#include "core/thread/WorkerAgent.h"
