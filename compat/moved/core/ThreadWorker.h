#pragma once
// Moved to core/thread/ThreadWorker.h; this path resolves only while code still names the old one.
#include "core/thread/ThreadWorker.h"
