#pragma once
// Moved to model/user/FriendsList.h; this path resolves only while code still names the old one.
#include "model/user/FriendsList.h"
