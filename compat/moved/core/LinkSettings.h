#pragma once
// Moved to core/net/LinkSettings.h; this path resolves only while code still names the old one.
#include "core/net/LinkSettings.h"
