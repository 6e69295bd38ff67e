#pragma once
// Moved to screens/confirm/DialogBackdrop.h; this path resolves only while code still names the old one.
#include "screens/confirm/DialogBackdrop.h"
