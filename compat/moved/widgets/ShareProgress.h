#pragma once
// Moved to widgets/counters/ShareProgress.h; this path resolves only while code still names the old one.
#include "widgets/counters/ShareProgress.h"
