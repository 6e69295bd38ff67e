#pragma once
// Moved to app/main/GameMain.h; this path resolves only while code still names the old one.
#include "app/main/GameMain.h"
