#pragma once
// Moved to app/base/DeploymentSettings.h; this path resolves only while code still names the old one.
#include "app/base/DeploymentSettings.h"
