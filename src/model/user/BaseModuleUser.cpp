// BaseModule::user, defined beside the player record it answers: the application frame declares it, but the
// record lives in the data model above it.
#include "app/main/BaseModule.h"
#include "model/user/UserManager.h"

namespace vt {

const std::shared_ptr<User>& BaseModule::user() { return UserManager::instance().user; }

}  // namespace vt
