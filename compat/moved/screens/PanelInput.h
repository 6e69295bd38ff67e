#pragma once
// Moved to screens/input/PanelInput.h; this path resolves only while code still names the old one.
#include "screens/input/PanelInput.h"
