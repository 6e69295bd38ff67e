#pragma once
// Moved to model/user/UserMail.h; this path resolves only while code still names the old one.
#include "model/user/UserMail.h"
