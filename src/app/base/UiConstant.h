/*
 * Gives screens one shared spelling for asset folders, panel ids, tutorial and hint ids and home
 * keys, so that code in different places meets on equal values. Members are static and no object
 * is needed to use them. The two language folders are the changeable state: setLanguageFolders()
 * rewrites both, and paths are then built from whatever they hold at that moment. The other values
 * are fixed at compile time, and panelIds() and guideStepIds() offer ids as lists for code that
 * has to walk through them.
 */
#pragma once
// Named UI constants shared by every screen: the asset folders (the two language folders are set at start and
// at a language change, always together), the panel ids of the UI root, the tutorial step and quick-hint ids,
// and the home keys, which are also the function types of function-opened notices and help pages.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

// The ids are plain C strings, so == between two of them compares addresses, not text. Compare
// them through std::string, or use them as keys of a std::string map, where equal text gives equal
// keys.
class UiConstant {
public:
    // "ui_assets/" + language and "panel/" + language once set (no separator: ui_assets/zh-CN).
    static inline std::string UI_URL_BASE = "ui_assets/";
    // Until setLanguageFolders() has run, this and UI_URL_BASE hold just the prefix with its
    // slash, so a path built that early names no language folder. Being inline static variables,
    // both exist once for the whole program, and a change is seen wherever they are read.
    static inline std::string UI_SRC_BASE = "panel/";
    // Sets both language folders for a language.
    static void setLanguageFolders(const std::string& language) {
        // Built from the bare prefix again and not appended to the current value, so a second call
        // replaces the language: after "zh-CN" and then "en" the value is "ui_assets/en". A path
        // string put together before the call keeps the old language, so build such paths at the
        // time of use.
        UI_URL_BASE = "ui_assets/" + language;
        // The result has no slash at its end ("panel/en" for "en"), so a caller that adds a file
        // name has to supply the separator itself.
        UI_SRC_BASE = "panel/" + language;
    }

    // Ends with a slash, unlike the folder constants below it, so a name is appended to this one
    // directly and to the others after a "/".
    static constexpr const char* RES_ICON_URL_BASE = "art_assets/";
    // The same root as RES_ICON_URL_BASE, written out in full: a change of the "art_assets/"
    // folder has to be made in both lines.
    static constexpr const char* RES_ICON_URL_BASE_HERO = "art_assets/heroicons";
    // Does not depend on the language: setLanguageFolders() leaves it alone, so art placed here is
    // shared by all languages. LoadingContent takes its textures from a folder below this one,
    // "ui_assets/panel/loading", which it spells out itself.
    static constexpr const char* RES_UI_PANEL_URL_BASE = "ui_assets/panel";
    // The panel folder without the "ui_assets/" root, in the way UI_SRC_BASE stands beside
    // UI_URL_BASE. The two forms are not interchangeable as paths.
    static constexpr const char* RES_UI_PANEL_SRC_BASE = "panel";
    static constexpr const char* RES_UI_TEXT_URL_BASE = "ui_assets/font";
    static constexpr const char* RES_UI_ACTIONS_URL_BASE = "ui_assets/actions";
    // The display layer's loadable picture packages are PNG files.
    static constexpr const char* CARD_RES_POSTFIX = ".png";

    // --- panel ids (the UI root's dictionary keys)
    static constexpr const char* PANEL_INIT = "PanelInit";
    // The busy spinner, which can wait for a delay before it appears. It is a different panel from
    // PanelProgressLoading, the full-screen curtain with tip and bar, so the two ids must not be
    // swapped.
    static constexpr const char* PANEL_LOADING = "PanelLoading";
    static constexpr const char* PANEL_PROGRESS_LOADING = "PanelProgressLoading";
    static constexpr const char* PANEL_TOP = "PanelTop";
    static constexpr const char* PANEL_LOGO = "PanelLogo";
    static constexpr const char* PANEL_COVER = "PanelCover";
    static constexpr const char* PANEL_LOGIN = "PanelLogin";
    static constexpr const char* PANEL_REGISTER = "PanelRegister";
    static constexpr const char* PANEL_SELECT_SERVER = "PanelSelectServer";
    static constexpr const char* PANEL_COMMON_CONFIRM = "PanelCommonConfirm";
    static constexpr const char* PANEL_HOME = "PanelHome";
    static constexpr const char* PANEL_HERO = "PanelHero";
    static constexpr const char* PANEL_EQUIP = "PanelEquip";
    static constexpr const char* PANEL_BATTLE_LIST = "PanelBattleList";
    static constexpr const char* PANEL_BATTLE = "PanelBattle";
    static constexpr const char* PANEL_LOTTERY = "PanelLottery";
    static constexpr const char* PANEL_MYSTERY_SHOP = "PanelMysteryShop";
    static constexpr const char* PANEL_ROZIVI = "PanelRozivi";
    static constexpr const char* PANEL_BONUS = "PanelBonus";
    static constexpr const char* PANEL_FRIEND = "PanelFriend";
    static constexpr const char* PANEL_TACTICAL = "PanelTactical";
    // One of three separate result panels: PANEL_ARENA_FIGHT_RESULT and PANEL_FOREST_FIGHT_RESULT
    // have ids of their own, so code that handles "a fight result is open" by id has to consider
    // all three.
    static constexpr const char* PANEL_FIGHT_RESULT = "PanelFightResult";
    static constexpr const char* PANEL_BATTLE_DIALOG = "PanelBattleDialog";
    static constexpr const char* PANEL_BLACK = "PanelBlack";
    static constexpr const char* PANEL_NOTICE = "PanelNotice";
    static constexpr const char* PANEL_FOREST = "PanelForest";
    static constexpr const char* PANEL_ACTIVITY_BATTLE_LIST = "PanelActivityBattleList";
    static constexpr const char* PANEL_COMMON_SHOP = "PanelCommonShop";
    static constexpr const char* PANEL_COMMON_GETBONUS = "PanelCommonGetBonus";
    static constexpr const char* PANEL_SWEEP = "PanelSweep";
    static constexpr const char* PANEL_INPOUR = "PanelInpour";
    static constexpr const char* PANEL_ARTIFACT = "PanelArtifact";
    static constexpr const char* PANEL_TOWER = "PanelTower";
    static constexpr const char* PANEL_ARENA = "PanelArena";
    static constexpr const char* PANEL_TIPS = "PanelTips";
    static constexpr const char* PANEL_LOGIN_BONUS = "PanelLoginBonus";
    static constexpr const char* PANEL_SIGN_BONUS = "PanelSignBonus";
    static constexpr const char* PANEL_ACTIVITY = "PanelActivity";
    static constexpr const char* PANEL_ACTIVITY_FIRST_TOPUP = "PanelActivityFirstTopUp";
    static constexpr const char* PANEL_FIGHTING_RANK = "PanelFightingRank";
    // This id is the beginning of the next one ("PanelArtifactInst" and "PanelArtifactInstNew"),
    // so ids have to be compared whole; a prefix test would take one panel for the other.
    static constexpr const char* PANEL_ARTIFACT_INST = "PanelArtifactInst";
    static constexpr const char* PANEL_ARTIFACT_INST_NEW = "PanelArtifactInstNew";
    static constexpr const char* PANEL_USER_INFO = "PanelUserInfo";
    static constexpr const char* PANEL_RANK = "PanelRank";
    static constexpr const char* PANEL_GUIDE_FUNCTION = "PanelGuideFunction";
    static constexpr const char* PANEL_GUIDE = "PanelGuide";
    // The text is "PanelCreatUser", which does not follow from the constant's name. Lookups go by
    // the text, so use the constant and do not retype the id.
    static constexpr const char* PANEL_CREATE_USER = "PanelCreatUser";
    static constexpr const char* PANEL_SYSTEM = "PanelSystem";
    static constexpr const char* PANEL_GIFTKEY = "PanelGiftKey";
    static constexpr const char* PANEL_AUTOSELL = "PanelAutoSell";
    static constexpr const char* PANEL_HELP = "PanelHelp";
    static constexpr const char* PANEL_USERLVUP = "PanelUserLvup";
    static constexpr const char* PANEL_COMMON_GETCARD = "PanelCommonGetCard";
    static constexpr const char* PANEL_GUILD = "PanelGuild";
    static constexpr const char* PANEL_INPUT = "PanelInput";
    static constexpr const char* PANEL_TEAM_FIGHT = "PanelTeamFight";
    static constexpr const char* PANEL_ARENA_FIGHT_RESULT = "PanelArenaFightResult";
    static constexpr const char* PANEL_FOREST_FIGHT_RESULT = "PanelForestFightResult";
    static constexpr const char* PANEL_MARQUEE = "PanelMarquee";
    static constexpr const char* PANEL_CARNIVAL_BONUS = "PanelCarnivalBonus";
    static constexpr const char* PANEL_BIND_ACCOUNT = "PanelBindAccount";
    static constexpr const char* PANEL_ASTROLABE = "PanelAstrolabe";
    static constexpr const char* PANEL_BAG = "PanelBag";
    static constexpr const char* PANEL_LANGUAGE = "PanelLanguage";
    static constexpr const char* PANEL_RES_ROB = "PanelResRob";
    static constexpr const char* PANEL_HERO_FAVOUR = "PanelHeroFavour";
    static constexpr const char* PANEL_SCHOOL = "PanelSchool";
    static constexpr const char* PANEL_QUICK_GUIDE = "PanelQuickGuide";
    // Every panel id, in declaration order.
    static const std::vector<std::string>& panelIds();

    // --- tutorial steps (no step 12)
    static constexpr const char* GUIDE_STEP_00 = "step_n00";
    // The numbers have two digits, so sorting the ids as text keeps the tutorial order: "step_n02"
    // comes before "step_n10", which would fail with "step_n2".
    static constexpr const char* GUIDE_STEP_01 = "step_n01";
    static constexpr const char* GUIDE_STEP_02 = "step_n02";
    static constexpr const char* GUIDE_STEP_03 = "step_n03";
    static constexpr const char* GUIDE_STEP_04 = "step_n04";
    static constexpr const char* GUIDE_STEP_05 = "step_n05";
    static constexpr const char* GUIDE_STEP_06 = "step_n06";
    static constexpr const char* GUIDE_STEP_07 = "step_n07";
    static constexpr const char* GUIDE_STEP_08 = "step_n08";
    static constexpr const char* GUIDE_STEP_09 = "step_n09";
    static constexpr const char* GUIDE_STEP_10 = "step_n10";
    static constexpr const char* GUIDE_STEP_11 = "step_n11";
    static constexpr const char* GUIDE_STEP_13 = "step_n13";
    // A step between 13 and 14 with an id of its own. Text order still holds: "step_n13",
    // "step_n13_01", "step_n14". The number alone therefore does not identify a step; 15 and 20
    // have such a second step as well.
    static constexpr const char* GUIDE_STEP_13_01 = "step_n13_01";
    static constexpr const char* GUIDE_STEP_14 = "step_n14";
    static constexpr const char* GUIDE_STEP_15 = "step_n15";
    static constexpr const char* GUIDE_STEP_15_01 = "step_n15_01";
    static constexpr const char* GUIDE_STEP_16 = "step_n16";
    static constexpr const char* GUIDE_STEP_17 = "step_n17";
    static constexpr const char* GUIDE_STEP_18 = "step_n18";
    static constexpr const char* GUIDE_STEP_19 = "step_n19";
    static constexpr const char* GUIDE_STEP_20 = "step_n20";
    static constexpr const char* GUIDE_STEP_20_01 = "step_n20_01";
    static constexpr const char* GUIDE_STEP_21 = "step_n21";
    static constexpr const char* GUIDE_STEP_22 = "step_n22";
    static constexpr const char* GUIDE_STEP_23 = "step_n23";
    static constexpr const char* GUIDE_STEP_24 = "step_n24";
    static constexpr const char* GUIDE_STEP_25 = "step_n25";
    static constexpr const char* GUIDE_STEP_26 = "step_n26";
    static constexpr const char* GUIDE_STEP_27 = "step_n27";
    static constexpr const char* GUIDE_STEP_28 = "step_n28";
    static constexpr const char* GUIDE_STEP_29 = "step_n29";
    static constexpr const char* GUIDE_STEP_30 = "step_n30";
    // Because 12 is absent and three steps carry a suffix, the following step cannot be found by
    // adding one to a number; a list of ids gives neighbours without such arithmetic.
    static const std::vector<std::string>& guideStepIds();

    // --- quick hints
    static constexpr const char* GUIDE_QUICK_01 = "guide_01";
    // Quick hints use the prefix "guide_" and tutorial steps "step_n", so an id of one kind can
    // never equal an id of the other, even where the numbers match.
    static constexpr const char* GUIDE_QUICK_02 = "guide_02";
    static constexpr const char* GUIDE_QUICK_03 = "guide_03";
    static constexpr const char* GUIDE_QUICK_04 = "guide_04";
    static constexpr const char* GUIDE_QUICK_05 = "guide_05";
    static constexpr const char* GUIDE_QUICK_06 = "guide_06";
    static constexpr const char* GUIDE_QUICK_07 = "guide_07";
    static constexpr const char* GUIDE_QUICK_08 = "guide_08";

    // --- home keys: below 100 the home scene's buttons, 101 to 110 its top bar, 200 the stage button, above
    // 200 the buildings.
    static constexpr int32_t HOME_BTN_HERO = 2;
    // These numbers also serve as function types, so a key is more than a position on the screen:
    // renumbering one changes which function a notice or help page stands for. Values must stay
    // unique across all the groups.
    static constexpr int32_t HOME_BTN_ARMOR = 3;
    static constexpr int32_t HOME_BTN_TRINKET = 4;
    static constexpr int32_t HOME_BTN_DRMON = 5;
    static constexpr int32_t HOME_BTN_ARTIFACT = 6;
    static constexpr int32_t HOME_BTN_ASTROLABE = 7;
    static constexpr int32_t HOME_BTN_BAG = 8;
    static constexpr int32_t HOME_BTN_HERO_FAVOUR = 9;
    // The top bar has its own range, so a key can be sorted by value alone: 9 is a scene button,
    // 101 a top bar button, 201 a building.
    static constexpr int32_t HOME_BTN_MALL = 101;
    static constexpr int32_t HOME_BTN_BONUS = 102;
    static constexpr int32_t HOME_BTN_RANK = 103;
    // Not the same as HOME_ENTRANCE_ACTIVITY (203): this is the top bar button, that one a
    // building. The artifact keys 6 and 208 are a similar pair.
    static constexpr int32_t HOME_BTN_ACTIVITY = 104;
    static constexpr int32_t HOME_BTN_LOGIN_BONUS = 105;
    static constexpr int32_t HOME_BTN_FIGHTING = 106;
    static constexpr int32_t HOME_BTN_SING_BONUS = 107;
    static constexpr int32_t HOME_BTN_FRIENDS = 108;
    static constexpr int32_t HOME_BTN_NOTICE = 109;
    static constexpr int32_t HOME_BTN_ACTIVITY_THE_FIRST_TOPUP = 110;
    // Stands alone between the groups. A test for buildings has to be "greater than 200", since
    // "200 or more" would take in the stage button.
    static constexpr int32_t HOME_BTN_BATTLE = 200;
    // Buildings run without a gap from 201 to 211; a new one takes a free number above 200 to stay
    // in the group.
    static constexpr int32_t HOME_ENTRANCE_ARENA = 201;
    static constexpr int32_t HOME_ENTRANCE_MYSTERY_SHOP = 202;
    static constexpr int32_t HOME_ENTRANCE_ACTIVITY = 203;
    static constexpr int32_t HOME_ENTRANCE_FOREST = 204;
    static constexpr int32_t HOME_ENTRANCE_UNION = 205;
    static constexpr int32_t HOME_ENTRANCE_TOWER = 206;
    static constexpr int32_t HOME_ENTRANCE_LOTTERY = 207;
    static constexpr int32_t HOME_ENTRANCE_ARTIFACT_BATTLE = 208;
    static constexpr int32_t HOME_ENTRANCE_TEAM_FIGHT = 209;
    static constexpr int32_t HOME_ENTRANCE_RES_ROB = 210;
    static constexpr int32_t HOME_ENTRANCE_SCHOOL = 211;
};

}  // namespace vt
