#pragma once
// Moved to app/text/StringTableData.h; this path resolves only while code still names the old one.
#include "app/text/StringTableData.h"
