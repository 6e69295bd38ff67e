#pragma once
// Moved to core/res/BinBatchLoaderInfo.h; this path resolves only while code still names the old one.
#include "core/res/BinBatchLoaderInfo.h"
