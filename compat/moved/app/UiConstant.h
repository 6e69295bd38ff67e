#pragma once
// Moved to app/base/UiConstant.h; this path resolves only while code still names the old one.
#include "app/base/UiConstant.h"
