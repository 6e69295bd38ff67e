#pragma once
// Moved to core/res/BinBatchLoader.h; this path resolves only while code still names the old one.
#include "core/res/BinBatchLoader.h"
