#pragma once
// Moved to app/text/StringTableManager.h; this path resolves only while code still names the old one.
#include "app/text/StringTableManager.h"
