#pragma once
// Moved to app/main/TalvLocalPlatformManager.h; this path resolves only while code still names the old one.
#include "app/main/TalvLocalPlatformManager.h"
