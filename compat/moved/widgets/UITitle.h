#pragma once
// Moved to widgets/labels/UITitle.h; this path resolves only while code still names the old one.
#include "widgets/labels/UITitle.h"
