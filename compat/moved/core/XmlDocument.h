#pragma once
// Moved to core/data/XmlDocument.h; this path resolves only while code still names the old one.
#include "core/data/XmlDocument.h"
