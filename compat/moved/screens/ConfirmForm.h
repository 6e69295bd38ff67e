#pragma once
// Moved to screens/confirm/ConfirmForm.h; this path resolves only while code still names the old one.
#include "screens/confirm/ConfirmForm.h"
