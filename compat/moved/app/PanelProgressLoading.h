#pragma once
// Moved to app/loading/PanelProgressLoading.h; this path resolves only while code still names the old one.
#include "app/loading/PanelProgressLoading.h"
