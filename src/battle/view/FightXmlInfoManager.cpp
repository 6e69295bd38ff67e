/*
 * Holds the battle's shared art descriptions in maps keyed by name and hands them out through one
 * replaceable instance. init() fills it either by decoding the cache file into a new manager,
 * which is checked and linked before it takes the place of the old one, or by reading the art
 * folders into the current instance. The lookups then return a null pointer for an unknown name
 * and never load anything themselves. releaseAll() disposes the descriptions at the end, so
 * pointers taken from the maps should not be used past it.
 */
#include "battle/view/FightXmlInfoManager.h"

#include "app/ui/UIMain.h"
#include "battle/view/unit/ArtFiles.h"
#include "battle/view/unit/ArtNames.h"
#include "battle/view/unit/InfoUnit.h"
#include "core/base/Utility.h"
#include "display/anim/MultiLayerMc.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"
#include "platform/amf/Fields.h"

namespace vt {

namespace {
// The single place where the instance lives. A local static is built on first use, so it does not
// depend on the start-up order of other globals.
std::shared_ptr<FightXmlInfoManager>& slot() {
    static std::shared_ptr<FightXmlInfoManager> s;
    return s;
}

// Yields an empty value for a missing key and, unlike the map's own operator[], never inserts one.
template <class M>
typename M::mapped_type find(const M& m, const std::string& key) {
    auto it = m.find(key);
    return it == m.end() ? typename M::mapped_type{} : it->second;
}

XMLInfoPtr pairPart(const std::map<std::string, std::map<std::string, XMLInfoPtr>>& pairs, const std::string& name,
                    const char* part) {
    auto it = pairs.find(name);
    return it == pairs.end() ? nullptr : find(it->second, part);
}
}  // namespace

// The reference is to the slot itself: after init() has replaced the manager it shows the new one,
// whereas a copied pointer keeps the old one alive. Ask again rather than storing it.
const std::shared_ptr<FightXmlInfoManager>& FightXmlInfoManager::instance() {
    auto& s = slot();
    if (!s) s = std::make_shared<FightXmlInfoManager>();
    return s;
}

void FightXmlInfoManager::resetForTests() { slot().reset(); }

void FightXmlInfoManager::installUiMotions() {
    // Asks the current instance on each call: the cache file replaces it at every battle's start.
    struct CommonMotions : UIBattleMotionLink {
        XMLInfoPtr battleMotion(const std::string& name) override { return instance()->readCommonXmlInfo(name); }
    };
    UIBattleMotionLink::install(std::make_shared<CommonMotions>());
}

// Has to run before a cache file is decoded, since the reader builds objects by these aliases;
// init() calls it first for that reason.
void FightXmlInfoManager::registerAliases() {
    static bool done = false;
    if (done) return;
    done = true;
    amf::registerClass<InfoUnit>(InfoUnit::ALIAS);
    amf::registerClass<InfoAction>(InfoAction::ALIAS);
    amf::registerClass<InfoEffectGroup>(InfoEffectGroup::ALIAS);
    amf::registerClass<InfoEffect>(InfoEffect::ALIAS);
    amf::registerClass<InfoMultiLayerMc>(InfoMultiLayerMc::ALIAS);
    XMLInfo::registerClassAlias();
    amf::registerClass<FightXmlInfoManager>(ALIAS);
}

// An existing cache file is decisive in AMF3 mode: if it cannot be read, decoded or accepted, the
// folders are not tried as a substitute. The method then returns with the slot empty, and the next
// instance() call creates an empty manager.
void FightXmlInfoManager::init(bool amf3Mode) {
    registerAliases();
    if (amf3Mode && ArtFiles::exists(CACHE_FILE)) {
        // Dropped before reading, so a failure below cannot leave the previous battle's tables in
        // use.
        slot().reset();
        auto bytes = ArtFiles::readInflated(CACHE_FILE, MAX_CACHE_BYTES);
        if (!bytes) return;
        std::shared_ptr<FightXmlInfoManager> read;
        try {
            read = amf::decodeAs<FightXmlInfoManager>(std::span<const uint8_t>(bytes->data(), bytes->size()));
        } catch (const std::exception& e) {
            Utility::error(std::string("vt::FightXmlInfoManager"), std::string("战斗公共资源缓存无法读取：") + e.what());
            return;
        }
        if (!read) return;
        // Checked on the local object, before its actions are linked and before other code can
        // reach it through instance().
        if (!read->hasSafeNames()) {
            Utility::error(std::string("vt::FightXmlInfoManager"), "战斗公共资源缓存含有离开目录的名称，已拒绝");
            return;
        }
        read->linkActions();
        slot() = read;
        return;
    }
    // Fills the current instance instead of a new one, so entries whose keys are not read again
    // stay.
    instance()->loadFromFolders();
}

void FightXmlInfoManager::loadFromFolders() {
    const std::string root = COMMON_FOLDER;
    for (const auto& [name, file] : Utility::readAllSubFiles(root, true)) {
        // The search starts at index 1, so a name needs at least one character before the
        // extension: "a.xml" is taken, ".xml" is not. The key keeps its extension, and
        // readCommonXmlInfo() must be asked with it.
        if (file.directory || name.find(".xml", 1) == std::string::npos) continue;
        mapCommonInfo[name] = ArtFiles::readMotion(root + name);
    }
    // Here the key is the bare folder name, which is what buffClipName() returns: "buff_hot" is
    // read from multilayer/buff_hot.
    for (const auto& [name, file] : Utility::readAllSubFiles(root + "multilayer", true))
        if (file.directory) mapCommonInfoMulti[name] = MultiLayerMc::loadXmlInfoFromPath(root + "multilayer/" + name);
    for (const auto& [name, file] : Utility::readAllSubFiles(root + "flashscreen", true)) {
        if (!file.directory) continue;
        std::string folder = root + "flashscreen/" + name + "/";
        // The inner keys must match the part names that readFlashScreenFg() and
        // readFlashScreenBg() ask for.
        mapCommonFlashScreen[name] = {{"fg.xml", ArtFiles::readMotion(folder + "fg.xml")},
                                      {"bg.xml", ArtFiles::readMotion(folder + "bg.xml")}};
    }
    const std::string astrolabe = root + "astrolabe/";
    auto doc = ArtFiles::readXml(astrolabe + "astrolabe_skill.xml");
    if (!doc) return;  // no astrolabe skills: their actions stay absent
    auto list = std::make_shared<XMLInfo>(doc->root(), false);
    auto aList = list->readChildren("Action");  // kept alive for the loop
    for (const auto& a : *aList) {
        if (!a || !a->name) continue;
        auto action = std::make_shared<InfoAction>();
        // Set ahead of initByXml(), so the prefix is already in place while the action is read.
        action->baseXmlUrlPrefix = astrolabe;
        action->initByXml(a, false);
        // Unnamed actions are dropped, and of two with the same name the later one wins.
        if (!action->name.empty()) mapAstrolabeSkillInfos[action->name] = action;
    }
}

XMLInfoPtr FightXmlInfoManager::readCommonXmlInfo(const std::string& xmlFileName) const {
    return find(mapCommonInfo, xmlFileName);
}
InfoMultiLayerMcPtr FightXmlInfoManager::readCommonInfoMulti(const std::string& name) const {
    return find(mapCommonInfoMulti, name);
}
XMLInfoPtr FightXmlInfoManager::readFlashScreenFg(const std::string& name) const {
    return pairPart(mapCommonFlashScreen, name, "fg.xml");
}
XMLInfoPtr FightXmlInfoManager::readFlashScreenBg(const std::string& name) const {
    return pairPart(mapCommonFlashScreen, name, "bg.xml");
}
InfoActionPtr FightXmlInfoManager::readAstrolabeSkillInfo(const std::string& name) const {
    return find(mapAstrolabeSkillInfos, name);
}
InfoMultiLayerMcPtr FightXmlInfoManager::readPetInfoMulti(const std::string& name) const {
    return find(mapPets, name);
}

// Types 2 to 33 have separate clips for raising and lowering a property: type 3 gives
// "buff_prop_attack", or "debuff_prop_attack" with propDebuff. From 101 on both columns are equal,
// so the flag changes nothing: 108 is "debuff_prop_anger" either way.
std::string FightXmlInfoManager::buffClipName(int32_t buffType, bool propDebuff) {
    struct Row {
        int32_t type;
        const char* buff;
        const char* debuff;
    };
    static const Row rows[] = {
        {2, BUFF_PROP_HP_MAX, DEBUFF_PROP_HP_MAX},
        {3, BUFF_PROP_ATTACK, DEBUFF_PROP_ATTACK},
        {4, BUFF_PROP_ARMOR, DEBUFF_PROP_ARMOR},
        {17, BUFF_PROP_HIT, DEBUFF_PROP_HIT},
        {18, BUFF_PROP_DODGE, DEBUFF_PROP_DODGE},
        {19, BUFF_PROP_CRITICAL, DEBUFF_PROP_CRITICAL},
        {20, BUFF_PROP_CRITICAL_DAMAGE, DEBUFF_PROP_CRITICAL_DAMAGE},
        {21, BUFF_PROP_ANTI_CRITICAL, DEBUFF_PROP_ANTI_CRITICAL},
        {22, BUFF_PROP_ANTI_CRITICAL_DAMAGE, DEBUFF_PROP_ANTI_CRITICAL_DAMAGE},
        {31, BUFF_PROP_DEC_PHYSICAL, DEBUFF_PROP_DEC_PHYSICAL},
        {33, BUFF_PROP_INC_PHYSICAL, DEBUFF_PROP_INC_PHYSICAL},
        {101, BUFF_HOT, BUFF_HOT},
        {102, BUFF_DOT, BUFF_DOT},
        {107, BUFF_PROP_ANGER, BUFF_PROP_ANGER},
        {108, DEBUFF_PROP_ANGER, DEBUFF_PROP_ANGER},
        {301, BUFF_SPECIAL_STUNNING, BUFF_SPECIAL_STUNNING},
        {302, BUFF_SPECIAL_SILENCE, BUFF_SPECIAL_SILENCE},
        {303, BUFF_SPECIAL_DISARM, BUFF_SPECIAL_DISARM},
        {305, BUFF_SPECIAL_STIFF_RESIST, BUFF_SPECIAL_STIFF_RESIST},
        {306, BUFF_SPECIAL_SOLID, BUFF_SPECIAL_SOLID},
        {307, BUFF_SPECIAL_SHIELD, BUFF_SPECIAL_SHIELD},
        {308, BUFF_SPECIAL_REFLECTION, BUFF_SPECIAL_REFLECTION},
        {309, BUFF_SPECIAL_IMMOLATION, BUFF_SPECIAL_IMMOLATION},
        {310, BUFF_SPECIAL_RANDOM_STUNNING, BUFF_SPECIAL_RANDOM_STUNNING},
        {350, BUFF_SPECIAL_350, BUFF_SPECIAL_350},
        {351, BUFF_SPECIAL_351, BUFF_SPECIAL_351},
    };
    for (const Row& r : rows)
        if (r.type == buffType) return propDebuff ? r.debuff : r.buff;
    return "";
}

// Only an unknown type is logged. A known type whose clip was not loaded returns null silently, so
// callers must handle null in both cases.
InfoMultiLayerMcPtr FightXmlInfoManager::readBuffInfo(int32_t buffType, bool propDebuff) const {
    std::string clip = buffClipName(buffType, propDebuff);
    if (clip.empty()) {
        Utility::debug(this, "暂时无法识别的buff类型：" + std::to_string(buffType));
        return nullptr;
    }
    return readCommonInfoMulti(clip);
}

// Disposes each description before dropping it, which also affects anyone still holding a pointer
// to it. Null entries are allowed and skipped.
void FightXmlInfoManager::releaseAll() {
    for (auto it = mapCommonInfo.begin(); it != mapCommonInfo.end();) {
        // Kept for the result screen, which reads it through the link set by installUiMotions().
        // The loop advances by hand because erase() already returns the next entry.
        if (it->first == "screen_shake_win.xml") {
            ++it;
            continue;
        }
        if (it->second) it->second->dispose();
        it = mapCommonInfo.erase(it);
    }
    for (auto& [k, m] : mapCommonInfoMulti)
        if (m) m->dispose();
    mapCommonInfoMulti = {};
    for (auto& [k, pair] : mapCommonFlashScreen)
        for (auto& [part, m] : pair)
            if (m) m->dispose();
    mapCommonFlashScreen = {};
    for (auto& [k, a] : mapAstrolabeSkillInfos)
        if (a) a->dispose();
    mapAstrolabeSkillInfos = {};
    for (auto& [k, m] : mapPets)
        if (m) m->dispose();
    mapPets = {};
}

// Called by init() after hasSafeNames() has passed, for decoded actions only; loadFromFolders()
// does not use it.
void FightXmlInfoManager::linkActions() {
    for (auto& [name, a] : mapAstrolabeSkillInfos)
        if (a) a->linkEffects();
}

// One bad entry refuses the whole set: a null action, a name that is not plain, or a prefix that
// is not a base folder. An action without a prefix is accepted.
bool FightXmlInfoManager::hasSafeNames() const {
    for (const auto& [name, a] : mapAstrolabeSkillInfos) {
        if (!a || !ArtNames::isPlainName(name)) return false;
        if (a->baseXmlUrlPrefix && !ArtNames::isBaseFolder(*a->baseXmlUrlPrefix)) return false;
    }
    return true;
}

// These strings are the field names in the cache file, so renaming one breaks the match with files
// already written.
void FightXmlInfoManager::fields(amf::Fields& f) {
    f("mapCommonInfo", mapCommonInfo);
    f("mapCommonInfoMulti", mapCommonInfoMulti);
    f("mapCommonFlashScreen", mapCommonFlashScreen);
    f("mapAstrolabeSkillInfos", mapAstrolabeSkillInfos);
    f("mapPets", mapPets);
}

}  // namespace vt
