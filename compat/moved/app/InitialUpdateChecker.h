#pragma once
// Moved to app/main/InitialUpdateChecker.h; this path resolves only while code still names the old one.
#include "app/main/InitialUpdateChecker.h"
