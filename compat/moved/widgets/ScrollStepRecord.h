#pragma once
// Moved to widgets/scroll/ScrollStepRecord.h; this path resolves only while code still names the old one.
#include "widgets/scroll/ScrollStepRecord.h"
