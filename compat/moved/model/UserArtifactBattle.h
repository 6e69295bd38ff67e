#pragma once
// Moved to model/user/UserArtifactBattle.h; this path resolves only while code still names the old one.
#include "model/user/UserArtifactBattle.h"
