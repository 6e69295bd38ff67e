#pragma once
// Moved to app/ui/IGuideFunctionPanel.h; this path resolves only while code still names the old one.
#include "app/ui/IGuideFunctionPanel.h"
