#pragma once
// Moved to app/base/Constant.h; this path resolves only while code still names the old one.
#include "app/base/Constant.h"
