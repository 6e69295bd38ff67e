#pragma once
// Moved to screens/confirm/UI2DConfirm.h; this path resolves only while code still names the old one.
#include "screens/confirm/UI2DConfirm.h"
