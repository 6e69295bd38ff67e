#pragma once
// Moved to screens/black/BlackContent.h; this path resolves only while code still names the old one.
#include "screens/black/BlackContent.h"
