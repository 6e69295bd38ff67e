#pragma once
// Moved to app/main/BaseModule.h; this path resolves only while code still names the old one.
#include "app/main/BaseModule.h"
