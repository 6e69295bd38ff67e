#pragma once
// Moved to widgets/buttons/UICheckbox.h; this path resolves only while code still names the old one.
#include "widgets/buttons/UICheckbox.h"
