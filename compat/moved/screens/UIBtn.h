#pragma once
// Moved to screens/confirm/UIBtn.h; this path resolves only while code still names the old one.
#include "screens/confirm/UIBtn.h"
