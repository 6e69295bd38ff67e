#pragma once
// Moved to model/hero/Hero.h; this path resolves only while code still names the old one.
#include "model/hero/Hero.h"
