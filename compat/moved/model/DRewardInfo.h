#pragma once
// Moved to model/wire/DRewardInfo.h; this path resolves only while code still names the old one.
#include "model/wire/DRewardInfo.h"
