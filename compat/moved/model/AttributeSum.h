#pragma once
// Moved to model/hero/AttributeSum.h; this path resolves only while code still names the old one.
#include "model/hero/AttributeSum.h"
