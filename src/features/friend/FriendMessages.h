#pragma once
// The friend messages (group 1017): applications, removal, accepting and refusing, energy gifts, search and the
// friendly duel, with the common result SFriendCode. Friends are named by their gamer tag. The list reply
// 1017006 and the records 2017001/2017002 are the player record's (model/user/FriendsList.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/user/FriendsList.h"
#include "model/user/UserTacticalData.h"

namespace vt {

class CFriendAddRequest : public Msg<1017001> {
public:
    std::string gamerTag;
    VT_FIELDS(gamerTag)
};

class CFriendRemoveRequest : public Msg<1017002> {
public:
    std::string gamerTag;
    VT_FIELDS(gamerTag)
};

class CFriendAgreeApplyRequest : public Msg<1017003> {
public:
    std::string gamerTag;
    VT_FIELDS(gamerTag)
};

class CFriendRefuseApplyRequest : public Msg<1017004> {
public:
    std::optional<std::string> gamerTag;  // unset when every application is refused
    bool allRefuse = false;
    VT_FIELDS(gamerTag, allRefuse)
};

class CFriendListRequest : public Msg<1017005> {
public:
    int32_t panelType = 1;
    VT_FIELDS(panelType)
};

class SFriendCode : public Msg<1017007> {
public:
    static constexpr int32_t SIGN_CHANGE_SUCCESS = 2, APPLY_IS_SEND = 1, STATUS_NORMAL = 0, STATUS_SELF_FULL = -1,
                             STATUS_DEST_FULL = -2, STATUS_APPLY_NOT_EXIST = -3, STATUS_USER_NOT_EXIST = -4,
                             STATUS_ADD_FRIEND_IS_SELF = -5, STATUS_ADD_FRIEND_IS_ALREADY = -6,
                             STATUS_ADD_FRIENDlIST__ALREADY = -7, USER_NOT_CACHE = -8,
                             FRIEND_COMPETITION_RIVAL = -9, FRIEND_COMPETITION_FRINED_TACTICAL_ERROR = -10;
    SFriendCode() = default;
    explicit SFriendCode(int32_t c) { code = c; }
    int32_t code = 0;
    std::string addGamerTag;
    // The text-table key shown for a code (UNKNOWN_ERROR for codes without one); null for APPLY_IS_SEND.
    static const char* textKey(int32_t code);
    VT_FIELDS(code, addGamerTag)
};

class CFriendsSendOutEnergy : public Msg<1017011> {
public:
    std::string gamerTag;
    VT_FIELDS(gamerTag)
};

class SFriendsSendOutEnergyResponse : public Msg<1017012> {
public:
    static constexpr int32_t SUCCESS = 0, TARGET_USER_NOT_EXIST = -1, TARGET_IS_NOT_FRIENDS = -2,
                             MAX_TIMES_LIMIT = -3, ALREADY_SEND = -4;
    int32_t result = 0;
    std::string gamerTag;
    // The key shown for a result; null for success and results that only reach the debug log.
    static const char* textKey(int32_t result);
    VT_FIELDS(result, gamerTag)
};

class CFriendsGetEnergy : public Msg<1017013> {
public:
    std::string gamerTag;
    VT_FIELDS(gamerTag)
};

class SFriendsGetEnergyResponse : public Msg<1017014> {
public:
    static constexpr int32_t SUCCESS = 0, NO_THIS_FRIENDS = -1, GET_ENERGY_MAX = -2;
    int32_t result = 0;
    std::string gamerTag;
    int32_t energy = 0;
    int32_t getEnergyEveryDay = 0;
    VT_FIELDS(result, gamerTag, energy, getEnergyEveryDay)
};

class SFriendsReceiveEnergy : public Msg<1017015> {
public:
    std::vector<std::string> energyReceive;
    VT_FIELDS(energyReceive)
};

class CFriendSearchRequest : public Msg<1017016> {
public:
    std::optional<std::string> searchTarget;  // unset for recommended players
    bool autoSearch = false;
    VT_FIELDS(searchTarget, autoSearch)
};

class SFriendSearchResponse : public Msg<1017017> {
public:
    std::optional<std::vector<std::shared_ptr<DFriendInfo>>> searchList;
    VT_FIELDS(searchList)
};

class CFriendCompetitionRequest : public Msg<1017018> {
public:
    std::string friendId;
    VT_FIELDS(friendId)
};

class SFriendCompetitionResponse : public Msg<1017019> {
public:
    std::string instanceId;  // the arena stage the duel is fought on
    std::string rivalName;
    std::shared_ptr<DUserTacticalDetailInfo> rivalTactical;  // the friend's defence line-up
    std::string guid;
    VT_FIELDS(instanceId, rivalName, rivalTactical, guid)
};

class CFriendCompetitionFightFinishRequest : public Msg<1017020> {
public:
    std::string guid;
    VT_FIELDS(guid)
};

class SFriendCompetitionFightFinishResponse : public Msg<1017021> {
public:
    bool bWin = false;
    // Set by the server when it answers a finish it settled before (a re-send); not on the wire of the client.
    bool reSent = false;
    VT_FIELDS(bWin)
};

}  // namespace vt
