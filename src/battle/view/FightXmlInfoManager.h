#pragma once
// The shared ("common") art descriptors of a battle: plain motions, multi-layer clip descriptions,
// flashscreen pairs, astrolabe skill actions and pet clips, read once per battle from the compressed cache
// file or, without it, from the common art folders ("vt.battle.FightXmlInfoManager"). Life cycle: init() at
// battle load, reads while the battle runs, releaseAll() when it ends (only "screen_shake_win.xml" stays for
// the result screen).
//
// The cache file may come from the storage folder: its inflated size is bounded, the AMF reader bounds depth
// and references, only our descriptor classes are built, and a file whose names would leave their folders is
// refused whole (logged), leaving an empty instance.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "battle/view/unit/InfoAction.h"
#include "core/data/XMLInfo.h"
#include "display/anim/InfoMultiLayerMc.h"
#include "platform/amf/Typed.h"

namespace vt {

class FightXmlInfoManager : public amf::Typed {
public:
    static constexpr const char* ALIAS = "vt.battle.FightXmlInfoManager";
    static constexpr const char* CACHE_FILE = "art_assets/fight/FightXmlInfoManager.amf3";
    static constexpr const char* COMMON_FOLDER = "art_assets/fight/common/actions/";
    static constexpr size_t MAX_CACHE_BYTES = size_t(64) << 20;  // inflated

    // Buff clip names.
    static constexpr const char* BUFF_PROP_HP_MAX = "buff_prop_hp_max";
    static constexpr const char* DEBUFF_PROP_HP_MAX = "debuff_prop_hp_max";
    static constexpr const char* BUFF_PROP_ATTACK = "buff_prop_attack";
    static constexpr const char* DEBUFF_PROP_ATTACK = "debuff_prop_attack";
    static constexpr const char* BUFF_PROP_ARMOR = "buff_prop_armor";
    static constexpr const char* DEBUFF_PROP_ARMOR = "debuff_prop_armor";
    static constexpr const char* BUFF_PROP_HIT = "buff_prop_hit";
    static constexpr const char* DEBUFF_PROP_HIT = "debuff_prop_hit";
    static constexpr const char* BUFF_PROP_DODGE = "buff_prop_dodge";
    static constexpr const char* DEBUFF_PROP_DODGE = "debuff_prop_dodge";
    static constexpr const char* BUFF_PROP_CRITICAL = "buff_prop_critical";
    static constexpr const char* DEBUFF_PROP_CRITICAL = "debuff_prop_critical";
    static constexpr const char* BUFF_PROP_CRITICAL_DAMAGE = "buff_prop_critical_damage";
    static constexpr const char* DEBUFF_PROP_CRITICAL_DAMAGE = "debuff_prop_critical_damage";
    static constexpr const char* BUFF_PROP_ANTI_CRITICAL = "buff_prop_anti_critical";
    static constexpr const char* DEBUFF_PROP_ANTI_CRITICAL = "debuff_prop_anti_critical";
    static constexpr const char* BUFF_PROP_ANTI_CRITICAL_DAMAGE = "buff_prop_anti_critical_damage";
    static constexpr const char* DEBUFF_PROP_ANTI_CRITICAL_DAMAGE = "debuff_prop_anti_critical_damage";
    static constexpr const char* BUFF_PROP_DEC_PHYSICAL = "buff_prop_dec_physical";
    static constexpr const char* DEBUFF_PROP_DEC_PHYSICAL = "debuff_prop_dec_physical";
    static constexpr const char* BUFF_PROP_INC_PHYSICAL = "buff_prop_inc_physical";
    static constexpr const char* DEBUFF_PROP_INC_PHYSICAL = "debuff_prop_inc_physical";
    static constexpr const char* BUFF_HOT = "buff_hot";
    static constexpr const char* BUFF_DOT = "buff_dot";
    static constexpr const char* BUFF_PROP_ANGER = "buff_prop_anger";
    static constexpr const char* DEBUFF_PROP_ANGER = "debuff_prop_anger";
    static constexpr const char* BUFF_SPECIAL_STUNNING = "buff_special_stunning";
    static constexpr const char* BUFF_SPECIAL_SILENCE = "buff_special_silence";
    static constexpr const char* BUFF_SPECIAL_DISARM = "buff_special_disarm";
    static constexpr const char* BUFF_SPECIAL_STIFF_RESIST = "buff_special_bati";
    static constexpr const char* BUFF_SPECIAL_SOLID = "buff_special_solid";
    static constexpr const char* BUFF_SPECIAL_SHIELD = "buff_special_shield";
    static constexpr const char* BUFF_SPECIAL_REFLECTION = "buff_special_reflection";
    static constexpr const char* BUFF_SPECIAL_IMMOLATION = "buff_special_immolation";
    static constexpr const char* BUFF_SPECIAL_RANDOM_STUNNING = "buff_special_random_stunning";
    static constexpr const char* BUFF_SPECIAL_350 = "buff_350";
    static constexpr const char* BUFF_SPECIAL_351 = "buff_351";

    std::map<std::string, XMLInfoPtr> mapCommonInfo;
    std::map<std::string, InfoMultiLayerMcPtr> mapCommonInfoMulti;
    std::map<std::string, std::map<std::string, XMLInfoPtr>> mapCommonFlashScreen;
    std::map<std::string, InfoActionPtr> mapAstrolabeSkillInfos;
    std::map<std::string, InfoMultiLayerMcPtr> mapPets;

    // Created empty on first use; replaced wholesale by init() when the cache file is read.
    static const std::shared_ptr<FightXmlInfoManager>& instance();
    // Registers the descriptor classes with the AMF reader (once).
    static void registerAliases();
    static void init(bool amf3Mode);
    // Tests: forget the instance.
    static void resetForTests();
    // Lets the UI root read the common motions (the result screen's shake, which outlives the battle).
    static void installUiMotions();

    XMLInfoPtr readCommonXmlInfo(const std::string& xmlFileName) const;
    InfoMultiLayerMcPtr readCommonInfoMulti(const std::string& name) const;
    XMLInfoPtr readFlashScreenFg(const std::string& name) const;
    XMLInfoPtr readFlashScreenBg(const std::string& name) const;
    InfoActionPtr readAstrolabeSkillInfo(const std::string& name) const;
    InfoMultiLayerMcPtr readPetInfoMulti(const std::string& name) const;
    // The clip name of a buff type (empty for an unknown type).
    static std::string buffClipName(int32_t buffType, bool propDebuff);
    InfoMultiLayerMcPtr readBuffInfo(int32_t buffType, bool propDebuff = false) const;
    void releaseAll();

    // Fills the tables from the common folders (replacing entries of the same keys).
    void loadFromFolders();
    // Links astrolabe actions and their effects back to their owners (after reading the cache file).
    void linkActions();
    bool hasSafeNames() const;
    void fields(amf::Fields& f) override;
};

using FightXmlInfoManagerPtr = std::shared_ptr<FightXmlInfoManager>;

}  // namespace vt
