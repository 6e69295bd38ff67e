#pragma once
// Moved to core/base/OptionalField.h; this path resolves only while code still names the old one.
#include "core/base/OptionalField.h"
