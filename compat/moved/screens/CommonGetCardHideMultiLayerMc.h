#pragma once
// Moved to screens/getcard/CommonGetCardHideMultiLayerMc.h; this path resolves only while code still names the old one.
#include "screens/getcard/CommonGetCardHideMultiLayerMc.h"
