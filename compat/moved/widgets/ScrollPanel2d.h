#pragma once
// Moved to widgets/scroll/ScrollPanel2d.h; this path resolves only while code still names the old one.
#include "widgets/scroll/ScrollPanel2d.h"
