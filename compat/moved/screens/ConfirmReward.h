#pragma once
// Moved to screens/confirm/ConfirmReward.h; this path resolves only while code still names the old one.
#include "screens/confirm/ConfirmReward.h"
