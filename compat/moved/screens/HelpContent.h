#pragma once
// Moved to screens/help/HelpContent.h; this path resolves only while code still names the old one.
#include "screens/help/HelpContent.h"
