#pragma once
// Moved to core/net/ISerializer.h; this path resolves only while code still names the old one.
#include "core/net/ISerializer.h"
