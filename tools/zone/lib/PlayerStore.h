#pragma once
// The zone server's players: one store file per account in the data folder, each one AMF3 `ZoneAccount`. Every
// file is read and checked when the store opens; a file that does not read back is an error naming it, and the
// file is left as it is (the server refuses to start rather than overwrite a player). Each save writes the whole
// account durably (temporary file, flush, rename, flush of the folder) before the server answers.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "model/wire/DUserInfo.h"
#include "platform/amf/Fields.h"

namespace vt::zone {

class ZoneAccount : public amf::Typed {
public:
    static constexpr const char* ALIAS = "vt.zone.ZoneAccount";

    std::string loginId;
    std::string platformType;
    std::string deviceId;
    std::string zoneToken;
    DUserInfoPtr user;  // null until the player is created
    // Per feature with daily counts, the server day (days since 1970, UTC) its counts belong to.
    std::map<std::string, int64_t> dailyMarks;

    void fields(amf::Fields& f) override {
        f("loginId", loginId);
        f("platformType", platformType);
        f("deviceId", deviceId);
        f("zoneToken", zoneToken);
        f("user", user);
        f("dailyMarks", dailyMarks);
    }
};
using ZoneAccountPtr = std::shared_ptr<ZoneAccount>;

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PlayerStore {
public:
    // Creates the folder when missing and reads every store file; throws StoreError for a damaged one.
    explicit PlayerStore(std::string folder);

    const std::string& folder() const { return folder_; }
    // Null when the account has never logged in.
    ZoneAccountPtr find(const std::string& loginId) const;
    ZoneAccountPtr findByUserId(const std::string& userId) const;
    ZoneAccountPtr create(const std::string& loginId);
    // Writes the account's file; false (and the old file kept) when the disk refuses.
    bool save(const ZoneAccountPtr& account);
    bool nameTaken(const std::string& name) const;
    size_t size() const { return accounts_.size(); }

    // The store file of an account: the id in hexadecimal, so no outside text ever shapes a path.
    static std::string fileNameOf(const std::string& loginId);

private:
    std::string folder_;
    std::map<std::string, ZoneAccountPtr> accounts_;
};

}  // namespace vt::zone
