#pragma once
// Moved to app/loading/PanelLoading.h; this path resolves only while code still names the old one.
#include "app/loading/PanelLoading.h"
