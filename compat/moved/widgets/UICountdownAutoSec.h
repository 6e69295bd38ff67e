#pragma once
// Moved to widgets/counters/UICountdownAutoSec.h; this path resolves only while code still names the old one.
#include "widgets/counters/UICountdownAutoSec.h"
