#pragma once
// Moved to core/net/Link.h; this path resolves only while code still names the old one.
#include "core/net/Link.h"
