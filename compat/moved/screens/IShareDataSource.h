#pragma once
// Moved to screens/share/IShareDataSource.h; this path resolves only while code still names the old one.
#include "screens/share/IShareDataSource.h"
