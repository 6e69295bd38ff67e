#pragma once
// Moved to app/main/Vantor.h; this path resolves only while code still names the old one.
#include "app/main/Vantor.h"
