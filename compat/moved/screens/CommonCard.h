#pragma once
// Moved to screens/getcard/CommonCard.h; this path resolves only while code still names the old one.
#include "screens/getcard/CommonCard.h"
