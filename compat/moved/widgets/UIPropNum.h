#pragma once
// Moved to widgets/counters/UIPropNum.h; this path resolves only while code still names the old one.
#include "widgets/counters/UIPropNum.h"
