#pragma once
// Moved to app/ui/UIMain.h; this path resolves only while code still names the old one.
#include "app/ui/UIMain.h"
