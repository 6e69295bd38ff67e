#pragma once
// Moved to app/main/UpdateCheckerHost.h; this path resolves only while code still names the old one.
#include "app/main/UpdateCheckerHost.h"
