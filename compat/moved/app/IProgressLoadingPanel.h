#pragma once
// Moved to app/loading/IProgressLoadingPanel.h; this path resolves only while code still names the old one.
#include "app/loading/IProgressLoadingPanel.h"
