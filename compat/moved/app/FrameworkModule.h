#pragma once
// Moved to app/main/FrameworkModule.h; this path resolves only while code still names the old one.
#include "app/main/FrameworkModule.h"
