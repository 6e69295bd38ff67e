#pragma once
// Moved to screens/getcard/CommonGetCardBgMultiLayerMc.h; this path resolves only while code still names the old one.
#include "screens/getcard/CommonGetCardBgMultiLayerMc.h"
