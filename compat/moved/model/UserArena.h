#pragma once
// Moved to model/user/UserArena.h; this path resolves only while code still names the old one.
#include "model/user/UserArena.h"
