#pragma once
// Moved to model/user/UserOption.h; this path resolves only while code still names the old one.
#include "model/user/UserOption.h"
