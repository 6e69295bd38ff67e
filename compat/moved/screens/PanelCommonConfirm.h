#pragma once
// Moved to screens/confirm/PanelCommonConfirm.h; this path resolves only while code still names the old one.
#include "screens/confirm/PanelCommonConfirm.h"
