#pragma once
// Moved to model/hero/AttributeValue.h; this path resolves only while code still names the old one.
#include "model/hero/AttributeValue.h"
