#pragma once
// Moved to core/net/TCPLink.h; this path resolves only while code still names the old one.
#include "core/net/TCPLink.h"
