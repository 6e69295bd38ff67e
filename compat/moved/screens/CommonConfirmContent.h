#pragma once
// Moved to screens/confirm/CommonConfirmContent.h; this path resolves only while code still names the old one.
#include "screens/confirm/CommonConfirmContent.h"
