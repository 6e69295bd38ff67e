#pragma once
// Moved to model/user/Materials.h; this path resolves only while code still names the old one.
#include "model/user/Materials.h"
