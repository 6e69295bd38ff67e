#pragma once
// Moved to widgets/counters/UIDataTime.h; this path resolves only while code still names the old one.
#include "widgets/counters/UIDataTime.h"
