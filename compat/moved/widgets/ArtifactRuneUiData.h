#pragma once
// Moved to widgets/cards/ArtifactRuneUiData.h; this path resolves only while code still names the old one.
#include "widgets/cards/ArtifactRuneUiData.h"
