#pragma once
// Moved to model/hero/Artifact.h; this path resolves only while code still names the old one.
#include "model/hero/Artifact.h"
