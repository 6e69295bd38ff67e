#pragma once
// Moved to core/net/BaseCodec.h; this path resolves only while code still names the old one.
#include "core/net/BaseCodec.h"
