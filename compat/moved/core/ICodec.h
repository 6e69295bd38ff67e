#pragma once
// Moved to core/net/ICodec.h; this path resolves only while code still names the old one.
#include "core/net/ICodec.h"
