#pragma once
// Moved to model/user/ShopRecords.h; this path resolves only while code still names the old one.
#include "model/user/ShopRecords.h"
