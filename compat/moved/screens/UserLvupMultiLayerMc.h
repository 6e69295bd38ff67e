#pragma once
// Moved to screens/userlvup/UserLvupMultiLayerMc.h; this path resolves only while code still names the old one.
#include "screens/userlvup/UserLvupMultiLayerMc.h"
