#pragma once
// Moved to screens/getcard/CommonGetCardAnimation.h; this path resolves only while code still names the old one.
#include "screens/getcard/CommonGetCardAnimation.h"
