#pragma once
// Moved to core/net/NetMessage.h; this path resolves only while code still names the old one.
#include "core/net/NetMessage.h"
