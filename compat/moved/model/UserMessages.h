#pragma once
// Moved to model/wire/UserMessages.h; this path resolves only while code still names the old one.
#include "model/wire/UserMessages.h"
