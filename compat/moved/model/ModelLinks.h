#pragma once
// Moved to model/user/ModelLinks.h; this path resolves only while code still names the old one.
#include "model/user/ModelLinks.h"
