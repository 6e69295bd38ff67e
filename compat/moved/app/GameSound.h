#pragma once
// Moved to app/sound/GameSound.h; this path resolves only while code still names the old one.
#include "app/sound/GameSound.h"
