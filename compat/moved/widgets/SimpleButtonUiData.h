#pragma once
// Moved to widgets/buttons/SimpleButtonUiData.h; this path resolves only while code still names the old one.
#include "widgets/buttons/SimpleButtonUiData.h"
