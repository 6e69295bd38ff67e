#pragma once
// Moved to widgets/buttons/WidgetTint.h; this path resolves only while code still names the old one.
#include "widgets/buttons/WidgetTint.h"
