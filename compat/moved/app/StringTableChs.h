#pragma once
// Moved to app/text/StringTableChs.h; this path resolves only while code still names the old one.
#include "app/text/StringTableChs.h"
