#pragma once
// Moved to app/ui/GuideUiData.h; this path resolves only while code still names the old one.
#include "app/ui/GuideUiData.h"
