#pragma once
// Moved to screens/confirm/Panel2dConfirm.h; this path resolves only while code still names the old one.
#include "screens/confirm/Panel2dConfirm.h"
