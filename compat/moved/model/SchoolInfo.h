#pragma once
// Moved to model/user/SchoolInfo.h; this path resolves only while code still names the old one.
#include "model/user/SchoolInfo.h"
