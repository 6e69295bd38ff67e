#pragma once
// Moved to model/user/UserMaterials.h; this path resolves only while code still names the old one.
#include "model/user/UserMaterials.h"
