#pragma once
// Moved to core/net/AMFSerializer.h; this path resolves only while code still names the old one.
#include "core/net/AMFSerializer.h"
