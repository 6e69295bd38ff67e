#pragma once
// Moved to app/loading/LoadingContent.h; this path resolves only while code still names the old one.
#include "app/loading/LoadingContent.h"
