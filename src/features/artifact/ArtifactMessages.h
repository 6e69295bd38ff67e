/*
 * Gives the wire form of the artifact and rune exchanges: plain classes whose VT_FIELDS line lists
 * the fields carried and whose Msg argument is the message number. Requests start with C and
 * replies with S; ArtifactModule registers them and binds one handler per reply. Lists that may be
 * absent are optional, and the handlers treat an absent list differently from an empty one only
 * where the replies say so. Some rune replies name no artifact, so the module applies them to the
 * hero it has in work.
 */
#pragma once
// The artifact messages (group 1023): eleven requests, each answered by its reply or by the error reply
// 1023099, and the rune count record 2023002 (the artifact record 2023001 is the hero record's,
// model/wire/DHeroInfo.h). artifactId is always the artifact's design id, which changes with each advance; hole
// positions count from 0; rune ids are rune design ids.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/wire/DEquipInfo.h"
#include "model/wire/DHeroInfo.h"
#include "model/wire/DRewardInfo.h"

namespace vt {

using DRewardInfoList = std::vector<DRewardInfoPtr>;
using DAttributeValueList = std::vector<std::shared_ptr<DAttributeValueInfo>>;

// Not a message of its own but a record, so it derives from amf::Typed and declares its number
// itself.
class DRuneInfo : public amf::Typed {
public:
    static constexpr int32_t MSG_NUM = 2023002;
    int32_t amount = 0;
    std::string dataId;
    VT_FIELDS_OF(amf::Typed, amount, dataId)
};

// Named by hero, because the player's hero gets its artifact record only from the reply.
class CArtifactActivationRequest : public Msg<1023001> {
public:
    std::string heroId;  // hero design id
    VT_FIELDS(heroId)
};

class SArtifactActivationResponse : public Msg<1023002> {
public:
    std::shared_ptr<DArtifactInfo> artifact;
    std::optional<DRewardInfoList> advancedConsumeList;  // the activation cost
    VT_FIELDS(artifact, advancedConsumeList)
};

class CArtifactAdvancedRequest : public Msg<1023003> {
public:
    std::string artifactId;
    VT_FIELDS(artifactId)
};

// The artifact comes with its new design id. Its hero is still found, because the design's heroId
// is the same on every advance level. Costs and granted runes are applied even when artifact is
// null.
class SArtifactAdvancedResponse : public Msg<1023004> {
public:
    std::shared_ptr<DArtifactInfo> artifact;
    std::optional<DRewardInfoList> addrunes;  // runes the advance grants
    std::optional<DRewardInfoList> consumeRewards;
    // Null leaves the hero's leader skill as it is.
    DSkillInfoPtr leadSkillInfo;
    VT_FIELDS(artifact, addrunes, consumeRewards, leadSkillInfo)
};

class CArtifactResetRequest : public Msg<1023005> {
public:
    std::string artifactId;
    VT_FIELDS(artifactId)
};

class SArtifactResetResponse : public Msg<1023006> {
public:
    std::string artifactId;
    // When absent, the old rolls stay and resetConsumeList is not applied either.
    std::optional<DAttributeValueList> attributeValues;
    std::optional<DRewardInfoList> resetConsumeList;
    VT_FIELDS(artifactId, attributeValues, resetConsumeList)
};

class CArtifactStrengthenRequest : public Msg<1023007> {
public:
    std::string artifactId;
    bool isUseProtect = false;
    VT_FIELDS(artifactId, isUseProtect)
};

class SArtifactStrengthenResponse : public Msg<1023008> {
public:
    std::string artifactId;
    bool isSuccess = false;
    std::optional<DRewardInfoList> consumeList;
    int32_t strengthenLevel = 0;  // after the attempt; a failure can lower it
    VT_FIELDS(artifactId, isSuccess, consumeList, strengthenLevel)
};

// Has no fields, since the unseal experience belongs to the player and not to one artifact.
class CArtifactUnsealRequest : public Msg<1023009> {};

class SArtifactUnsealResponse : public Msg<1023010> {
public:
    // The new total, assigned and not added: a player at 30 who gains 10 gets 40 here.
    int32_t totalExp = 0;
    DRewardInfoPtr consume;
    VT_FIELDS(totalExp, consume)
};

class CRuneCompoundRequest : public Msg<1023011> {
public:
    std::string runeId;
    VT_FIELDS(runeId)
};

class SRuneCompoundResponse : public Msg<1023012> {
public:
    std::string runeId;  // not read
    DRewardInfoPtr consumeRune;
    std::optional<DRewardInfoList> addRune;
    VT_FIELDS(runeId, consumeRune, addRune)
};

class CRuneDismantleRequest : public Msg<1023013> {
public:
    int32_t pos = 0;
    std::string artifactId;
    VT_FIELDS(pos, artifactId)
};

// Names no artifact, so the hole is cleared on the hero in work when the reply arrives.
class SRuneDismantleResponse : public Msg<1023014> {
public:
    std::optional<DRewardInfoList> runedata;
    int32_t pos = 0;
    VT_FIELDS(runedata, pos)
};

class CRuneInlayRequest : public Msg<1023015> {
public:
    int32_t pos = 0;
    std::string artifactId;
    std::string runeId;
    VT_FIELDS(pos, artifactId, runeId)
};

class SRuneInlayResponse : public Msg<1023016> {
public:
    DRewardInfoPtr runedata;  // the inlaid rune, taken from the bag
    // Runes that go back to the bag with this inlay.
    std::optional<DRewardInfoList> addRuneData;
    int32_t pos = 0;
    VT_FIELDS(runedata, addRuneData, pos)
};

class CRuneHoleOpenRequest : public Msg<1023017> {
public:
    int32_t uiPos = 0;
    std::string artifactId;
    VT_FIELDS(uiPos, artifactId)
};

// Carries no price; the handler takes the design table's cash price.
class SRuneHoleOpenResponse : public Msg<1023018> {
public:
    int32_t uiPos = 0;
    std::string artifactId;
    VT_FIELDS(uiPos, artifactId)
};

class CRuneUpgradeRequest : public Msg<1023019> {
public:
    std::string runeId;
    std::string artifactId;
    int32_t uiPos = 0;
    VT_FIELDS(runeId, artifactId, uiPos)
};

class SRuneUpgradeResponse : public Msg<1023020> {
public:
    // The rune before the upgrade: the handler puts its nextRuneId into the hole.
    std::string runeId;
    std::string artifactId;
    int32_t uiPos = 0;
    // Runes taken from the bag; the inlaid one is replaced in its hole instead.
    DRewardInfoPtr removeRune;
    VT_FIELDS(runeId, artifactId, uiPos, removeRune)
};

class CRuneAllCompoundRequest : public Msg<1023021> {
public:
    int32_t pos = 0;
    std::optional<std::string> artifactId;
    VT_FIELDS(pos, artifactId)
};

class SRuneAllCompoundResponse : public Msg<1023022> {
public:
    // Replaces the store, so a rune missing from the map is gone from the bag.
    std::optional<std::map<std::string, int32_t>> allRunes;  // the whole rune store
    VT_FIELDS(allRunes)
};

class SArtifactErrorResponse : public Msg<1023099> {
public:
    // The codes run without a gap from 2 to 24 because textKey uses them as an index. A new code
    // needs its key at the matching place in that table, and the upper bound there must move with
    // it.
    static constexpr int32_t MAX_STRENGTHEN_LEVEL = 2, STRENGTHEN_NO_ENOUGH = 3, RUNE_NO_ENOUGH = 4, RUNE_NO_EXIT = 5,
                             RUNEHOLE_NO_MATCH = 6, RUNEHOLE_NO_OPEN = 7, RUNEHOLE_NO_RUNE = 8,
                             HERO_STAR_NO_LEVEL = 9, HERO_NO_STRENGTHENLEVEL = 10, ADVANCED_NO_ENOUGH = 11,
                             HERO_NO_ARTIFACT = 12, ACTIVATION_NO_STRENGTHEN = 13, ACTIVATION_NO_STAR = 14,
                             ACTIVATION_NO_ENOUGH = 15, UNSEAL_LEVEL_NO_ENOUGH = 16, UNSEAL_NO_ENOUGH = 17,
                             RESET_NO_ENOUGH = 18, RUNEHOLE_CANNOT_OPEN = 19, HERO_NO_EXSIT = 20,
                             ARTIFACT_NO_STRENGTHENLEVEL = 21, ARTIFACT_ADVANCEDLEVEL_MAX = 22, RUNE_ONLY_ONE = 23,
                             RUNE_LEVEL_MAX = 24;
    SArtifactErrorResponse() = default;
    explicit SArtifactErrorResponse(int32_t c) { code = c; }
    // The default 0 lies outside the table, so textKey gives null for it.
    int32_t code = 0;
    // The text key of a code; null for codes outside the table.
    static const char* textKey(int32_t code);
    VT_FIELDS(code)
};

}  // namespace vt
