#pragma once
// Moved to display/base/DisplayHost.h; this path resolves only while code still names the old one.
#include "display/base/DisplayHost.h"
