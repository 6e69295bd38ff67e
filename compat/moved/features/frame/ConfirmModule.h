#pragma once
// Moved to frame/ConfirmModule.h; this path resolves only while code still names the old one.
#include "frame/ConfirmModule.h"
