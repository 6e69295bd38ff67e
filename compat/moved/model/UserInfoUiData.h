#pragma once
// Moved to model/view/UserInfoUiData.h; this path resolves only while code still names the old one.
#include "model/view/UserInfoUiData.h"
