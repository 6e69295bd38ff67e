#pragma once
// Moved to core/net/ServerInfo.h; this path resolves only while code still names the old one.
#include "core/net/ServerInfo.h"
