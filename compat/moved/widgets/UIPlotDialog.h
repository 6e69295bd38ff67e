#pragma once
// Moved to widgets/labels/UIPlotDialog.h; this path resolves only while code still names the old one.
#include "widgets/labels/UIPlotDialog.h"
