#pragma once
// Moved to display/base/UIEventTable.h; this path resolves only while code still names the old one.
#include "display/base/UIEventTable.h"
