#pragma once
// Moved to display/base/DisplayEvent.h; this path resolves only while code still names the old one.
#include "display/base/DisplayEvent.h"
