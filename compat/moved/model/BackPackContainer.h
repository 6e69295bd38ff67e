#pragma once
// Moved to model/tables/BackPackContainer.h; this path resolves only while code still names the old one.
#include "model/tables/BackPackContainer.h"
