#pragma once
// Moved to model/user/UserAstrolabe.h; this path resolves only while code still names the old one.
#include "model/user/UserAstrolabe.h"
