#pragma once
// Moved to core/net/Message.h; this path resolves only while code still names the old one.
#include "core/net/Message.h"
