#pragma once
// Moved to widgets/counters/UICountdownServerSec.h; this path resolves only while code still names the old one.
#include "widgets/counters/UICountdownServerSec.h"
