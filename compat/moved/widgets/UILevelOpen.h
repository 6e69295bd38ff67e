#pragma once
// Moved to widgets/labels/UILevelOpen.h; this path resolves only while code still names the old one.
#include "widgets/labels/UILevelOpen.h"
