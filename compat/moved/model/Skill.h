#pragma once
// Moved to model/hero/Skill.h; this path resolves only while code still names the old one.
#include "model/hero/Skill.h"
