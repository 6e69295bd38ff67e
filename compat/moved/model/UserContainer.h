#pragma once
// Moved to model/tables/UserContainer.h; this path resolves only while code still names the old one.
#include "model/tables/UserContainer.h"
