#pragma once
// Moved to widgets/scroll/ScrollPanelOmni.h; this path resolves only while code still names the old one.
#include "widgets/scroll/ScrollPanelOmni.h"
