#pragma once
// Moved to core/net/NetMessageDispatcher.h; this path resolves only while code still names the old one.
#include "core/net/NetMessageDispatcher.h"
