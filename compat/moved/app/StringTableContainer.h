#pragma once
// Moved to app/text/StringTableContainer.h; this path resolves only while code still names the old one.
#include "app/text/StringTableContainer.h"
