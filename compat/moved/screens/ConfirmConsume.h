#pragma once
// Moved to screens/confirm/ConfirmConsume.h; this path resolves only while code still names the old one.
#include "screens/confirm/ConfirmConsume.h"
