#pragma once
// Moved to widgets/counters/UIPctLine.h; this path resolves only while code still names the old one.
#include "widgets/counters/UIPctLine.h"
