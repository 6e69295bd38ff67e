#pragma once
// Moved to core/net/SimpleSecureSocket.h; this path resolves only while code still names the old one.
#include "core/net/SimpleSecureSocket.h"
