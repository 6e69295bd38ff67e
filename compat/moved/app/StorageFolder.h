#pragma once
// Moved to app/base/StorageFolder.h; this path resolves only while code still names the old one.
#include "app/base/StorageFolder.h"
