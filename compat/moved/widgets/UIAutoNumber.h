#pragma once
// Moved to widgets/counters/UIAutoNumber.h; this path resolves only while code still names the old one.
#include "widgets/counters/UIAutoNumber.h"
