#pragma once
// Moved to app/sound/SoundContainer.h; this path resolves only while code still names the old one.
#include "app/sound/SoundContainer.h"
