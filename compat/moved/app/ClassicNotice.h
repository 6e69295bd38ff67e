#pragma once
// Moved to app/ui/ClassicNotice.h; this path resolves only while code still names the old one.
#include "app/ui/ClassicNotice.h"
