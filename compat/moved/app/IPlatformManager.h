#pragma once
// Moved to app/main/IPlatformManager.h; this path resolves only while code still names the old one.
#include "app/main/IPlatformManager.h"
