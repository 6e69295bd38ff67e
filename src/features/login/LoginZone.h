#pragma once
// One entry of the player's last-login zones (settings key "LastZoneIds"): a zone id and the device time, in
// milliseconds since 1970, of the last time it was chosen or answered a zone login. Serialized as
// "vt.login.LoginZone"; readers use the two members by name, so an entry that reads back untyped serves too.
#include <string>

#include "platform/amf/Fields.h"

namespace vt {

class LoginZone : public amf::Typed {
public:
    static constexpr const char* ALIAS = "vt.login.LoginZone";
    std::string id;
    double lastLoginTime = 0;
    void fields(amf::Fields& f) override {
        f("id", id);
        f("lastLoginTime", lastLoginTime);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
