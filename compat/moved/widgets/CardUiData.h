#pragma once
// Moved to widgets/cards/CardUiData.h; this path resolves only while code still names the old one.
#include "widgets/cards/CardUiData.h"
