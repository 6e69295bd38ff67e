#pragma once
// Moved to model/wire/DHeroInfo.h; this path resolves only while code still names the old one.
#include "model/wire/DHeroInfo.h"
