#pragma once
// The one holder of the current player record; it builds the record from the login record and draws random
// nicknames for the create-player screen.
#include <memory>
#include <string>

#include "model/wire/DUserInfo.h"

namespace vt {

class User;

class UserManager {
public:
    static UserManager& instance();

    std::shared_ptr<User> user;  // none before the first login

    // A new record for another player id (stored first, so the fill's steps reach it), then the fill.
    void initUserByMsg(const DUserInfo& info);
    std::string readRandomName() const;
    void resetForTests() { user.reset(); }
};

}  // namespace vt
