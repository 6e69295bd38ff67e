#pragma once
// Moved to widgets/counters/UITipsTime.h; this path resolves only while code still names the old one.
#include "widgets/counters/UITipsTime.h"
