#pragma once
// Moved to screens/getcard/CommonGetCardMultiLayerMc.h; this path resolves only while code still names the old one.
#include "screens/getcard/CommonGetCardMultiLayerMc.h"
