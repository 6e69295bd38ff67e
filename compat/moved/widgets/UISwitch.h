#pragma once
// Moved to widgets/buttons/UISwitch.h; this path resolves only while code still names the old one.
#include "widgets/buttons/UISwitch.h"
