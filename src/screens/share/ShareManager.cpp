/*
 * Turns a share request into one call of the platform layer. shareData chooses a builder by type
 * name; the builder reads what it needs from the source, stops with a log line if that is missing,
 * and otherwise collects placeholder pairs that begin with the user and zone names. shareCommon
 * does the rest for all types: it finds the record, picks texts and a picture, fills the texts and
 * sends them. The source, the platform layer and the random choice can each be replaced from
 * outside.
 */
#include "screens/share/ShareManager.h"

#include <algorithm>
#include <random>

#include "app/main/GameMain.h"
#include "app/main/IPlatformManager.h"
#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/text/TextEscape.h"
#include "screens/share/ShareContainer.h"

namespace vt {

namespace {
const std::string kTag = "vt::ShareManager";

void log(const std::string& line) { Utility::debug(kTag, line); }

// Strings pass unchanged and numbers are formatted by TextArg. Any other value that is not
// undefined reads "null", whatever it holds.
std::string paramText(const amf::Value& v) {
    if (v.isString()) return v.toString();
    if (v.isNumber()) return TextArg(v.toNumber()).text();
    return v.isUndefined() ? "undefined" : "null";
}

std::string pairsText(const ShareManager::Pairs& pairs) {
    std::string out;
    // Keys and values share one flat list: the pairs (a, 1) and (b, 2) give "a,1,b,2".
    for (const auto& [k, v] : pairs) out += (out.empty() ? "" : ",") + k + "," + v;
    return out;
}

std::optional<std::string> fillOptional(const std::optional<std::string>& text, const ShareManager::Pairs& pairs) {
    // An absent text stays absent and an empty one empty, without a pass through fill.
    if (!text || text->empty()) return text;
    return ShareManager::fill(*text, pairs);
}
}  // namespace

ShareManager& ShareManager::instance() {
    static ShareManager m;
    return m;
}

// Starting with the base source, and installSource swapping null for it, keeps source_ non-null,
// so the builders use it without a test.
ShareManager::ShareManager() : source_(std::make_shared<IShareDataSource>()) {}

// Puts back the three replaceable parts. The generator inside pick is not reseeded.
void ShareManager::resetForTests() {
    auto& m = instance();
    m.source_ = std::make_shared<IShareDataSource>();
    m.platform_.reset();
    m.random_ = nullptr;
}

void ShareManager::installSource(std::shared_ptr<IShareDataSource> source) {
    source_ = source ? std::move(source) : std::make_shared<IShareDataSource>();
}

std::shared_ptr<IPlatformManager> ShareManager::platform() {
    // Looked up at each use, so a change of the program's platform manager takes effect with the
    // next post.
    return platform_ ? platform_ : GameMain::instance().platformManager();
}

int32_t ShareManager::pick(int32_t count) {
    // No draw is needed for one entry. An empty list gives 0 as well, which is no valid index, so
    // callers must check for emptiness first, as shareCommon does.
    if (count <= 1) return 0;
    // The installed function's answer is forced into range: with a count of 3, an answer of 7
    // becomes 2 and -1 becomes 0.
    if (random_) return std::clamp(random_(count), 0, count - 1);
    static std::mt19937 gen{std::random_device{}()};
    return std::uniform_int_distribution<int32_t>(0, count - 1)(gen);
}

bool ShareManager::isSuportFacebook() {
    auto p = platform();
    if (!p) return false;
    const auto targets = p->supportSharePlatform();
    return std::find(targets.begin(), targets.end(), FACEBOOK) != targets.end();
}

void ShareManager::shareData(int32_t target, const std::string& type, const amf::Value& param) {
    // The one parameter is read in two ways, as text for the hero builders and as an index for the
    // pet builders. A number fills both, and the index loses any fraction, so 2.7 asks for pet 2.
    // A string fills only the text and leaves the index at -1. The rank builders use neither.
    const std::string text = param.isString() ? param.toString() : param.isNumber() ? paramText(param) : "";
    const int32_t index = param.isNumber() ? static_cast<int32_t>(param.toNumber()) : -1;
    if (type == SHARE_TYPE_FIGHT_RANK) shareFightRank(target);
    else if (type == SHARE_TYPE_ARENA_RANK) shareArenaRank(target);
    else if (type == SHARE_TYPE_ARTIFACT_BATTLE_RANK) shareArtifactBattleRank(target);
    else if (type == SHARE_TYPE_HERO_PROPERTY) shareHeroProperty(target, text);
    else if (type == SHARE_TYPE_ROZIVI_PET_PROPERTY) shareRoziviPetProperty(target, index);
    else if (type == SHARE_TYPE_ARTIFACT) shareArtifact(target, text);
    else if (type == SHARE_TYPE_ROZIVI_PET_NEW) shareRoziviPetNew(target, index);
    else if (type == SHARE_TYPE_HERO_NEW) shareHeroNew(target, text);
    else
        log("shareType not found! platformId:" + std::to_string(target) + " shareType" + type +
            " parameter:" + paramText(param));
}

ShareManager::Pairs ShareManager::userPairs() {
    return {{"{userName}", source_->userName()}, {"{zoneName}", source_->zoneName()}};
}

void ShareManager::shareRank(int32_t target, const char* type, const char* builder, const char* rankName,
                             int32_t rank) {
    log(std::string(builder) + " sharePlatfromId:" + std::to_string(target));
    // Ranks that can be posted start at 1. This also stops the -1 the base source gives for an
    // unknown rank.
    if (rank <= 0) {
        log(std::string(builder) + " fail, rank is too low, " + rankName + ":" + std::to_string(rank));
        return;
    }
    auto pairs = userPairs();
    pairs.emplace_back("{rank}", std::to_string(rank));
    shareCommon(target, type, pairs);
}

void ShareManager::shareFightRank(int32_t target) {
    shareRank(target, SHARE_TYPE_FIGHT_RANK, "shareFightRank", "fightRank", source_->fightRank());
}

void ShareManager::shareArenaRank(int32_t target) {
    shareRank(target, SHARE_TYPE_ARENA_RANK, "shareArenaRank", "arenaRank", source_->arenaRank());
}

void ShareManager::shareArtifactBattleRank(int32_t target) {
    shareRank(target, SHARE_TYPE_ARTIFACT_BATTLE_RANK, "shareArtifactBattleRank", "artifactBattleRank",
              source_->artifactBattleRank());
}

std::optional<ShareHero> ShareManager::heroFor(const std::string& builder, int32_t target, const std::string& heroDataId,
                                               const char* noIdLine) {
    log(builder + " sharePlatfromId:" + std::to_string(target) + " heroDataId:" + heroDataId);
    if (heroDataId.empty() && noIdLine) {
        log(builder + noIdLine);
        return std::nullopt;
    }
    // An empty id never reaches the source; without a noIdLine it ends in the same log line as an
    // id the source does not know.
    auto hero = heroDataId.empty() ? std::nullopt : source_->heroByDataId(heroDataId);
    if (!hero) log(builder + " fail, hero is null! heroDataId:" + heroDataId);
    return hero;
}

std::optional<SharePet> ShareManager::petFor(const std::string& builder, int32_t target, int32_t petIndex) {
    log(builder + " sharePlatfromId:" + std::to_string(target) + " petIndex:" + std::to_string(petIndex));
    // The index goes on unchecked, including the -1 that shareData passes for a parameter that is
    // not a number, so a source must answer none for an index it has no pet for.
    auto pet = source_->pet(petIndex);
    if (!pet) log(builder + " fail, pet is null! petIndex:" + std::to_string(petIndex));
    return pet;
}

void ShareManager::shareHeroProperty(int32_t target, const std::string& heroDataId) {
    auto hero = heroFor("shareHeroProperty", target, heroDataId, " fail, heroId is null!");
    if (!hero) return;
    auto pairs = userPairs();
    pairs.insert(pairs.end(), {{"{heroName}", hero->name},
                               {"{heroQuality}", std::to_string(hero->quality)},
                               {"{heroLevel}", std::to_string(hero->level)},
                               {"{heroStar}", std::to_string(hero->star)},
                               {"{heroFightingNumber}", std::to_string(hero->fightingNumber)}});
    shareCommon(target, SHARE_TYPE_HERO_PROPERTY, pairs);
}

void ShareManager::shareRoziviPetProperty(int32_t target, int32_t petIndex) {
    auto pet = petFor("shareRoziviPetProperty", target, petIndex);
    if (!pet) return;
    auto pairs = userPairs();
    pairs.insert(pairs.end(), {{"{petName}", pet->name}, {"{petLevel}", std::to_string(pet->level)}});
    shareCommon(target, SHARE_TYPE_ROZIVI_PET_PROPERTY, pairs);
}

void ShareManager::shareArtifact(int32_t target, const std::string& heroDataId) {
    auto hero = heroFor("shareArtifact", target, heroDataId, nullptr);  // a missing id reads as no hero
    if (!hero) return;
    auto pairs = userPairs();
    pairs.insert(pairs.end(), {{"{heroName}", hero->name},
                               {"{artifactName}", hero->artifactName},
                               {"{artifactLevel}", std::to_string(hero->artifactLevel)}});
    shareCommon(target, SHARE_TYPE_ARTIFACT, pairs);
}

void ShareManager::shareRoziviPetNew(int32_t target, int32_t petIndex) {
    auto pet = petFor("shareRoziviPetNew", target, petIndex);
    if (!pet) return;
    auto pairs = userPairs();
    pairs.insert(pairs.end(), {{"{roziviLevel}", std::to_string(source_->roziviLevel())}, {"{petName}", pet->name}});
    shareCommon(target, SHARE_TYPE_ROZIVI_PET_NEW, pairs);
}

void ShareManager::shareHeroNew(int32_t target, const std::string& heroDataId) {
    auto hero = heroFor("shareHeroNew", target, heroDataId, " fail, heroDataId is null!");
    if (!hero) return;
    // The list is compared with the design id the caller passed; the hero's own id appears only in
    // the log line. That line is why the hero is looked up before this test.
    const auto& ignored = ShareContainer::instance()->readOptions().ignoreNewHeroes;
    if (std::find(ignored.begin(), ignored.end(), heroDataId) != ignored.end()) {
        log("shareHeroNew fail, hero is ignore! heroId:" + hero->id + " dataId:" + hero->dataId);
        return;
    }
    auto pairs = userPairs();
    pairs.emplace_back("{heroName}", hero->name);
    shareCommon(target, SHARE_TYPE_HERO_NEW, pairs);
}

void ShareManager::shareFacebookHeroNewForUi(const std::string&, const std::string& heroDataId) {
    shareHeroNew(FACEBOOK, heroDataId);
}

// Take the text "{userName} of {zoneName}", a user named "{zoneName}" and the zone "S1". The
// result is "{zoneName} of S1". Without the escaping, the second pair would find its first
// occurrence inside the name just inserted and give "S1 of {zoneName}".
std::string ShareManager::fill(const std::string& text, const Pairs& pairs) {
    std::vector<std::pair<std::string, TextArg>> escaped;
    escaped.reserve(pairs.size());
    for (const auto& [token, value] : pairs) escaped.emplace_back(token, TextArg(TextEscape::escape(value)));
    return TextEscape::unescape(StringTableManager::replaceString(text, &escaped).value_or(""));
}

void ShareManager::shareCommon(int32_t target, const std::string& type, const Pairs& pairs) {
    auto data = ShareContainer::instance()->readShareData(type);
    if (!data) {
        log("shareCommon, data is null! sharePlatfromId:" + std::to_string(target) + " shareType:" + type +
            " args:" + pairsText(pairs));
        return;
    }
    if (!data->texts || data->texts->empty()) {
        log("shareCommon, data.text is null!");
        return;
    }
    const auto& texts = *data->texts;
    // Texts and picture are drawn independently, so any picture can go with any text set. A record
    // without pictures is still posted, with an empty picture address.
    const auto chosen = texts[size_t(pick(int32_t(texts.size())))];
    std::string picture;
    if (data->pitcuteUrls && !data->pitcuteUrls->empty())
        picture = (*data->pitcuteUrls)[size_t(pick(int32_t(data->pitcuteUrls->size())))];
    std::string name, caption, description;
    // An entry of the list may be null; the post then goes out with name, caption and description
    // empty.
    if (chosen) {
        name = fillOptional(chosen->name, pairs).value_or("");
        caption = fillOptional(chosen->caption, pairs).value_or("");
        description = fillOptional(chosen->description, pairs).value_or("");
    }
    std::string link;
    // A target other than 2 is not refused here: it gets a log line and an empty link, and the
    // post is still handed on.
    if (target == FACEBOOK) link = ShareContainer::instance()->readOptions().facebookShareLink;
    else log("shareCommon, shareLink not found!");
    log("shareCommon sharePlatfromId:" + std::to_string(target) + " name:" + name + " caption:" + caption +
        " description:" + description + " picture:" + picture + " link:" + link);
    // Without a platform manager the post ends with the log line above.
    if (auto p = platform()) p->share(target, name, caption, description, picture, link);
}

}  // namespace vt
