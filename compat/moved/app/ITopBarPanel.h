#pragma once
// Moved to app/ui/ITopBarPanel.h; this path resolves only while code still names the old one.
#include "app/ui/ITopBarPanel.h"
