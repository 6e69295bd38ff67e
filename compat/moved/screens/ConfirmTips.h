#pragma once
// Moved to screens/confirm/ConfirmTips.h; this path resolves only while code still names the old one.
#include "screens/confirm/ConfirmTips.h"
