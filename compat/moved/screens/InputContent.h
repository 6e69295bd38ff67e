#pragma once
// Moved to screens/input/InputContent.h; this path resolves only while code still names the old one.
#include "screens/input/InputContent.h"
