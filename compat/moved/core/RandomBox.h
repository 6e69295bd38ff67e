#pragma once
// Moved to core/base/RandomBox.h; this path resolves only while code still names the old one.
#include "core/base/RandomBox.h"
