#pragma once
// Moved to app/loading/ProgressLoadingContent.h; this path resolves only while code still names the old one.
#include "app/loading/ProgressLoadingContent.h"
