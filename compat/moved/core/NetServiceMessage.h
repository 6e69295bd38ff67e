#pragma once
// Moved to core/net/NetServiceMessage.h; this path resolves only while code still names the old one.
#include "core/net/NetServiceMessage.h"
