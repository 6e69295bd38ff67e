#pragma once
// Moved to app/base/ResolutionTranslator.h; this path resolves only while code still names the old one.
#include "app/base/ResolutionTranslator.h"
