#pragma once
// Moved to app/loading/ILoadingPanel.h; this path resolves only while code still names the old one.
#include "app/loading/ILoadingPanel.h"
