#pragma once
// Moved to widgets/cards/AttributeValue.h; this path resolves only while code still names the old one.
#include "widgets/cards/AttributeValue.h"
