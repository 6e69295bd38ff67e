#pragma once
// Moved to core/net/MessageType.h; this path resolves only while code still names the old one.
#include "core/net/MessageType.h"
