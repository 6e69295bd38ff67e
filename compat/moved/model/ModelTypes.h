#pragma once
// Moved to model/wire/ModelTypes.h; this path resolves only while code still names the old one.
#include "model/wire/ModelTypes.h"
