#pragma once
// Moved to app/ui/IHomePanel.h; this path resolves only while code still names the old one.
#include "app/ui/IHomePanel.h"
