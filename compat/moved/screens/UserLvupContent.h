#pragma once
// Moved to screens/userlvup/UserLvupContent.h; this path resolves only while code still names the old one.
#include "screens/userlvup/UserLvupContent.h"
