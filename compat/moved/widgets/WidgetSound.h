#pragma once
// Moved to widgets/buttons/WidgetSound.h; this path resolves only while code still names the old one.
#include "widgets/buttons/WidgetSound.h"
