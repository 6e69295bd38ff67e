#pragma once
// The zone-login messages 1002001 to 1002004: the client's login request, the server's answer, its kick push and
// its login-queue push. Header only, so that the local zone server speaks the very same classes. The text forms
// for log lines leave out the zone token and the platform parameters (secrets of the login).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "core/net/NetServiceMessage.h"
#include "model/wire/DUserInfo.h"
#include "platform/amf/Fields.h"

namespace vt {

class CZoneLoginRequest : public Msg<1002001, NetServiceMessage> {
public:

    std::string loginId;
    std::string platformType;
    std::map<std::string, amf::Value> platformParams;
    std::string zoneToken;
    std::string deviceId;
    std::string routeId;
    std::string systemType;
    std::string version;
    std::string codeVersion;
    std::string macAddress;
    std::string advertisingId;
    std::string langue;
    std::string os;
    std::string flashVersion;
    int32_t dpi = 0;
    std::string resolution;
    int32_t memory = 0;

    VT_FIELDS(loginId, platformType, platformParams, zoneToken, deviceId, routeId, systemType, version, codeVersion,
              macAddress, advertisingId, langue, os, flashVersion, dpi, resolution, memory)
    // Names the account, the device and the service; never the token or the platform parameters.
    std::string toString() const {
        return "CZoneLoginRequest[loginId:" + loginId + ",deviceId:" + deviceId +
               ",serviceId:" + serviceId.value_or("") + "]";
    }
};

class SZoneLoginResponse : public Msg<1002002> {
public:
    static constexpr int32_t SUCCESS = 1;
    static constexpr int32_t WRONG_PASSWD = -1;
    static constexpr int32_t WRONG_ACCOUNT = -2;
    static constexpr int32_t WRONG_USER = -3;
    static constexpr int32_t WRONG_REPEAT_LOGIN = -4;
    static constexpr int32_t REFUSED_BY_SERVER = -5;
    static constexpr int32_t SERVER_OVERLOAD = -6;
    static constexpr int32_t VERIFY_FAIL = -7;
    static constexpr int32_t OTHER_ERROR = -99;

    int32_t state = 0;
    std::string loginId;
    DUserInfoPtr user;
    // World-map boss records; kept as read until the world map declares their class.
    std::vector<amf::Value> forestBosses;
    std::string zoneToken;
    double serverTime = 0;
    int32_t artifactRank = 0;
    std::string googlePlayKey;

    VT_FIELDS(state, loginId, user, forestBosses, zoneToken, serverTime, artifactRank, googlePlayKey)
    std::string toString() const {
        return "SZoneLoginResponse[state:" + std::to_string(state) + ",loginId:" + loginId +
               ",user:" + (user ? user->id : std::string("null")) + "]";
    }
};

class SZoneKickResponse : public Msg<1002003> {
public:
    static constexpr int32_t CODE_SERVER_REBOOT = 1;
    static constexpr int32_t CODE_LOGIN_REPEAT = 2;
    static constexpr int32_t CODE_NOT_IN_WHITE_LIST = 3;
    static constexpr int32_t CODE_IN_BLACK_LIST = 4;

    int32_t code = 0;
    std::string reason;

    VT_FIELDS(code, reason)
};

class SZoneLoginQueueResponse : public Msg<1002004> {
public:

    int32_t frontAmount = 0;
    int32_t timePerUser = 0;
    double cycleTime = 0;

    VT_FIELDS(frontAmount, timePerUser, cycleTime)
    std::string toString() const {
        auto num = [](double d) {
            std::string s = std::to_string(d);
            s.erase(s.find_last_not_of('0') + 1);
            if (!s.empty() && s.back() == '.') s.pop_back();
            return s;
        };
        return "SZoneLoginQueueResponse[frontAmount:" + std::to_string(frontAmount) +
               ",timePerUser:" + std::to_string(timePerUser) + ",cycleTime:" + num(cycleTime) + "]";
    }
};

}  // namespace vt
