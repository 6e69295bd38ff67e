#pragma once
// Moved to app/base/LocaleText.h; this path resolves only while code still names the old one.
#include "app/base/LocaleText.h"
