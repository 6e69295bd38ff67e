#pragma once
// Moved to features/skill/SkillModule.h; this path resolves only while code still names the old one.
#include "features/skill/SkillModule.h"
