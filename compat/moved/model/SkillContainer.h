#pragma once
// Moved to model/tables/SkillContainer.h; this path resolves only while code still names the old one.
#include "model/tables/SkillContainer.h"
