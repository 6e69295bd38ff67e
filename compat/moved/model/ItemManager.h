#pragma once
// Moved to model/items/ItemManager.h; this path resolves only while code still names the old one.
#include "model/items/ItemManager.h"
