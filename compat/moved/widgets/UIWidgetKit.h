#pragma once
// Moved to widgets/buttons/UIWidgetKit.h; this path resolves only while code still names the old one.
#include "widgets/buttons/UIWidgetKit.h"
