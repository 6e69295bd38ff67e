#pragma once
// Moved to core/net/NetMessageHelper.h; this path resolves only while code still names the old one.
#include "core/net/NetMessageHelper.h"
