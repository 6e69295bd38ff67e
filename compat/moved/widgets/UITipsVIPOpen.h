#pragma once
// Moved to widgets/labels/UITipsVIPOpen.h; this path resolves only while code still names the old one.
#include "widgets/labels/UITipsVIPOpen.h"
