#pragma once
// Moved to app/sound/SoundManager.h; this path resolves only while code still names the old one.
#include "app/sound/SoundManager.h"
