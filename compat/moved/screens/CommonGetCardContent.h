#pragma once
// Moved to screens/getcard/CommonGetCardContent.h; this path resolves only while code still names the old one.
#include "screens/getcard/CommonGetCardContent.h"
