#pragma once
// Social sharing: a post of a rank, an owned hero, a pet, a hero's artifact or a new hero, built from the share
// table and handed to the platform layer. For the share type it picks one text set and one picture at random,
// fills the placeholders of the set's name, caption and description with the player's values (from the
// installed data source) and posts them with the target's link. Only target 2 is known; it is offered when the
// platform layer lists it. Refusals and missing data are development log lines; nothing is sent then, and the
// player sees nothing. Nothing comes back from a post.
//
// The values filled in are escaped first, so a player name holding "{zoneName}" (or any other placeholder)
// is posted as written; the texts leave unescaped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/amf/Value.h"
#include "screens/share/IShareDataSource.h"

namespace vt {

class IPlatformManager;

class ShareManager {
public:
    static constexpr int32_t FACEBOOK = 2;
    static constexpr const char* SHARE_TYPE_FIGHT_RANK = "FightRank";
    static constexpr const char* SHARE_TYPE_ARENA_RANK = "ArenaRank";
    static constexpr const char* SHARE_TYPE_ARTIFACT_BATTLE_RANK = "ArtifactBattleRank";
    static constexpr const char* SHARE_TYPE_HERO_PROPERTY = "HeroProperty";
    static constexpr const char* SHARE_TYPE_ROZIVI_PET_PROPERTY = "RoziviPetProperty";
    static constexpr const char* SHARE_TYPE_ARTIFACT = "Artifact";
    static constexpr const char* SHARE_TYPE_ROZIVI_PET_NEW = "RoziviPetNew";
    static constexpr const char* SHARE_TYPE_HERO_NEW = "HeroNew";

    // (placeholder, value) in the order they are replaced.
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // A whole number from 0 to count - 1, both included.
    using Random = std::function<int32_t(int32_t count)>;

    static ShareManager& instance();

    // True when the platform layer's share targets include target 2.
    bool isSuportFacebook();
    // Sends each type name of the table to its builder (a text for hero design ids, an int for pet indexes).
    void shareData(int32_t target, const std::string& type, const amf::Value& param);

    void shareFightRank(int32_t target);
    void shareArenaRank(int32_t target);
    void shareArtifactBattleRank(int32_t target);
    void shareHeroProperty(int32_t target, const std::string& heroDataId);
    void shareRoziviPetProperty(int32_t target, int32_t petIndex);
    void shareArtifact(int32_t target, const std::string& heroDataId);
    void shareRoziviPetNew(int32_t target, int32_t petIndex);
    void shareHeroNew(int32_t target, const std::string& heroDataId);
    // What the openers of the new-hero card show hand to it: the type name is not read.
    void shareFacebookHeroNewForUi(const std::string& type, const std::string& heroDataId);

    void shareCommon(int32_t target, const std::string& type, const Pairs& pairs);
    // Each pair's placeholder replaced at its first occurrence, in order; the values are escaped before and the
    // result unescaped after, so a value never feeds a later placeholder.
    static std::string fill(const std::string& text, const Pairs& pairs);

    // The program installs the player's values; null puts back the source that knows nothing.
    void installSource(std::shared_ptr<IShareDataSource> source);
    IShareDataSource& source() { return *source_; }
    // The platform layer posts go to; none: the program's current platform manager.
    void setPlatform(std::shared_ptr<IPlatformManager> platform) { platform_ = std::move(platform); }
    // None: a generator seeded at start.
    void setRandom(Random r) { random_ = std::move(r); }

    static void resetForTests();

private:
    ShareManager();
    std::shared_ptr<IPlatformManager> platform();
    int32_t pick(int32_t count);
    void shareRank(int32_t target, const char* type, const char* builder, const char* rankName, int32_t rank);
    Pairs userPairs();
    // The builder's log line, then the hero (or pet) it shares, or the refusal's line and none. noIdLine: the
    // refusal of an empty id (null: an empty id is refused as no hero).
    std::optional<ShareHero> heroFor(const std::string& builder, int32_t target, const std::string& heroDataId,
                                     const char* noIdLine);
    std::optional<SharePet> petFor(const std::string& builder, int32_t target, int32_t petIndex);

    std::shared_ptr<IShareDataSource> source_;
    std::shared_ptr<IPlatformManager> platform_;
    Random random_;
};

}  // namespace vt
