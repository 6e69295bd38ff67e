#pragma once
// Moved to widgets/counters/UIHp.h; this path resolves only while code still names the old one.
#include "widgets/counters/UIHp.h"
