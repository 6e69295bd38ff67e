#pragma once
// Moved to model/user/UserStorylineData.h; this path resolves only while code still names the old one.
#include "model/user/UserStorylineData.h"
