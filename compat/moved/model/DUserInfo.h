#pragma once
// Moved to model/wire/DUserInfo.h; this path resolves only while code still names the old one.
#include "model/wire/DUserInfo.h"
