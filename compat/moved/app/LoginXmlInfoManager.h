#pragma once
// Moved to app/loading/LoginXmlInfoManager.h; this path resolves only while code still names the old one.
#include "app/loading/LoginXmlInfoManager.h"
