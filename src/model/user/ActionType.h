/*
 * Supplies fixed reason texts as compile-time constants, plus one array, ALL, that repeats them in
 * declaration order. Everything is static and constexpr, so there is no state to set up, no object
 * to create and no order of calls to keep. A constant is a plain pointer to characters: compare
 * its content, since == on two const char* compares addresses. ALL is kept by hand, so a new
 * constant reaches code that walks the array only once it is added there too.
 */
#pragma once
// The reason texts of grants, costs and cash changes. They leave the client as the item of the coin-use report,
// so they are stable values: each is its own name, except ARTIFACT_BATTLE, which shares the revive text.

namespace vt {

// ALL has 74 entries but 73 different texts, because two constants share one; a set or map keyed
// by text and filled from it ends with 73 keys. The constants have to stand above ALL, since its
// initialiser names them and can use only members declared before it.
class ActionType {
public:
    // Renaming a constant alone changes nothing that leaves the client; changing the quoted text
    // does, here as for the others.
    static constexpr const char* UNKNOW = "UNKNOW";
    static constexpr const char* GM_COMMAND = "GM_COMMAND";
    // ARENA is also the beginning of ARENA_INDEX_REWARD, so a match has to be on the whole text.
    // The same holds for SOCIETY, STORE, TOPUP, STORYLINE, TOWER and ROZIVI, which all begin
    // longer texts.
    static constexpr const char* ARENA = "ARENA";
    static constexpr const char* ARENA_INDEX_REWARD = "ARENA_INDEX_REWARD";
    static constexpr const char* ARTIFACT_USE = "ARTIFACT_USE";
    static constexpr const char* ARTIFACT_RUNE_DISMANTLE = "ARTIFACT_RUNE_DISMANTLE";
    static constexpr const char* ARTIFACT_ADVANCED = "ARTIFACT_ADVANCED";
    static constexpr const char* ARTIFACT_RUNE_COMPOUND = "ARTIFACT_RUNE_COMPOUND";
    static constexpr const char* ARTIFACT_UNSEAL = "ARTIFACT_UNSEAL";
    static constexpr const char* ARTIFACT_ACTIVATION = "ARTIFACT_ACTIVATION";
    static constexpr const char* ARTIFACT_RESET_ATTRIBUTE = "ARTIFACT_RESET_ATTRIBUTE";
    static constexpr const char* ARTIFACT_STRENGTHEN = "ARTIFACT_STRENGTHEN";
    static constexpr const char* ARTIFACT_RUNE_UPGRADE = "ARTIFACT_RUNE_UPGRADE";
    static constexpr const char* ARTIFACT_RUNE_INLAY = "ARTIFACT_RUNE_INLAY";
    static constexpr const char* ROZIVI = "ROZIVI";
    // TRINKET_DECOMPOSE and TRINKET_STRENGTHEN come much later than the three TRINKET_ texts here.
    // Related reasons are not always neighbours, so pick them by text and not by an index range of
    // ALL.
    static constexpr const char* TRINKET_POLISH = "TRINKET_POLISH";
    static constexpr const char* TRINKET_POLISH_REVERT = "TRINKET_POLISH_REVERT";
    static constexpr const char* TRINKET_TRANSFER = "TRINKET_TRANSFER";
    static constexpr const char* FOREST_EXPLORE = "FOREST_EXPLORE";
    static constexpr const char* FOREST_BOSS = "FOREST_BOSS";
    static constexpr const char* FOREST_BUY = "FOREST_BUY";
    static constexpr const char* LOTTERY_ONE = "LOTTERY_ONE";
    static constexpr const char* LOTTERY_TEN = "LOTTERY_TEN";
    static constexpr const char* MONEY_TREE = "MONEY_TREE";
    static constexpr const char* MYSTERY_SHOP_RESET = "MYSTERY_SHOP_RESET";
    static constexpr const char* MYSTERY_SHOP_BUY = "MYSTERY_SHOP_BUY";
    static constexpr const char* ENERGY_BUY = "ENERGY_BUY";
    static constexpr const char* SOCIETY = "SOCIETY";
    static constexpr const char* SOCIETY_CREATE = "SOCIETY_CREATE";
    static constexpr const char* STORE = "STORE";
    static constexpr const char* STORE_RESET = "STORE_RESET";
    static constexpr const char* TOPUP = "TOPUP";
    static constexpr const char* TOPUP_BUYGIFG = "TOPUP_BUYGIFG";
    static constexpr const char* ACTIVITY = "ACTIVITY";
    static constexpr const char* STORYLINE = "STORYLINE";
    static constexpr const char* STORYLINE_MOPUP = "STORYLINE_MOPUP";
    static constexpr const char* STORYLINE_ELITERESET = "STORYLINE_ELITERESET";
    static constexpr const char* TOWER = "TOWER";
    static constexpr const char* TOWER_REWARD = "TOWER_REWARD";
    static constexpr const char* OPERATING_ACTIVITY = "OPERATING_ACTIVITY";
    // A report written with this constant or the next reads the same, so the two cannot be told
    // apart afterwards. No constant yields the bare text ARTIFACT_BATTLE, and an equality search
    // for it finds nothing.
    static constexpr const char* ARTIFACT_BATTLE = "ARTIFACT_BATTLE_REVIVE";
    static constexpr const char* ARTIFACT_BATTLE_REVIVE = "ARTIFACT_BATTLE_REVIVE";
    static constexpr const char* BONUS = "BONUS";
    static constexpr const char* ITEM_OPEN_TREASUREBOX = "ITEM_OPEN_TREASUREBOX";
    static constexpr const char* MAIL = "MAIL";
    static constexpr const char* USER_CREATE = "USER_CREATE";
    // A text of its own, not a sum of LOTTERY_ONE and LOTTERY_TEN: a total over the three has to
    // ask for each text.
    static constexpr const char* LOTTERY = "LOTTERY";
    static constexpr const char* ROZIVI_PET_ADVANCED = "ROZIVI_PET_ADVANCED";
    static constexpr const char* ROZIVI_PET_LEVELUP = "ROZIVI_PET_LEVELUP";
    static constexpr const char* EQUIP_EVOLVE = "EQUIP_EVOLVE";
    static constexpr const char* EQUIP_STRENGTHEN = "EQUIP_STRENGTHEN";
    static constexpr const char* HERO_STRENGTHEN_UP = "HERO_STRENGTHEN_UP";
    static constexpr const char* HERO_ADD_EXP = "HERO_ADD_EXP";
    static constexpr const char* USE_GIFT_KEY = "USE_GIFT_KEY";
    static constexpr const char* CHANGE_NAME = "CHANGE_NAME";
    static constexpr const char* OMNIPOTENT_TRANSFORM = "OMNIPOTENT_TRANSFORM";
    static constexpr const char* OPERATING_LEVEL = "OPERATING_LEVEL";
    static constexpr const char* OPERATING_USERLEVEL = "OPERATING_USERLEVEL";
    static constexpr const char* OPERATING_PASSINSTANCE = "OPERATING_PASSINSTANCE";
    // Differs from OPERATING_FUND_BUY only in the ending; cutting texts to 14 characters would
    // merge the two.
    static constexpr const char* OPERATING_FUND = "OPERATING_FUND";
    static constexpr const char* OPERATING_FUND_BUY = "OPERATING_FUND_BUY";
    static constexpr const char* OPERATING_CASH_SIGN = "OPERATING_CASH_SIGN";
    static constexpr const char* SEVENDAY_OVERFLOW_STORE = "SEVENDAY_OVERFLOW_STORE";
    static constexpr const char* TRINKET_DECOMPOSE = "TRINKET_DECOMPOSE";
    static constexpr const char* TRINKET_STRENGTHEN = "TRINKET_STRENGTHEN";
    static constexpr const char* SEVENDAY_CRAZY = "SEVENDAY_CRAZY";
    static constexpr const char* HERO_REBORN = "HERO_REBORN";
    static constexpr const char* RESOLVE_HERO_FRAGMENT = "RESOLVE_HERO_FRAGMENT";
    static constexpr const char* RESOURCEWAR = "RESOURCEWAR";
    static constexpr const char* SCHOOL_EVENT = "SCHOOL_EVENT";
    // Sits among the RESOURCEWAR texts but does not share their prefix: a filter on RESOURCEWAR
    // finds four constants and misses this one.
    static constexpr const char* RESOURCEPOINT_UPGRADE = "RESOURCEPOINT_UPGRADE";
    static constexpr const char* RESOURCEWAR_BUYBREAD = "RESOURCEWAR_BUYBREAD";
    static constexpr const char* RESOURCEWAR_GETREWARDS = "RESOURCEWAR_GETREWARDS";
    // The last entry of ALL, at index 73. Adding after it leaves earlier indexes alone, while
    // inserting higher up shifts those that follow.
    static constexpr const char* RESOURCEWAR_ROBREWARDS = "RESOURCEWAR_ROBREWARDS";
    // Every constant in table order (the tests read it).
    static constexpr const char* ALL[] = {
        UNKNOW, GM_COMMAND, ARENA, ARENA_INDEX_REWARD, ARTIFACT_USE, ARTIFACT_RUNE_DISMANTLE,
        ARTIFACT_ADVANCED, ARTIFACT_RUNE_COMPOUND, ARTIFACT_UNSEAL, ARTIFACT_ACTIVATION, ARTIFACT_RESET_ATTRIBUTE, ARTIFACT_STRENGTHEN,
        ARTIFACT_RUNE_UPGRADE, ARTIFACT_RUNE_INLAY, ROZIVI, TRINKET_POLISH, TRINKET_POLISH_REVERT, TRINKET_TRANSFER,
        FOREST_EXPLORE, FOREST_BOSS, FOREST_BUY, LOTTERY_ONE, LOTTERY_TEN, MONEY_TREE,
        MYSTERY_SHOP_RESET, MYSTERY_SHOP_BUY, ENERGY_BUY, SOCIETY, SOCIETY_CREATE, STORE,
        STORE_RESET, TOPUP, TOPUP_BUYGIFG, ACTIVITY, STORYLINE, STORYLINE_MOPUP,
        STORYLINE_ELITERESET, TOWER, TOWER_REWARD, OPERATING_ACTIVITY, ARTIFACT_BATTLE, ARTIFACT_BATTLE_REVIVE,
        BONUS, ITEM_OPEN_TREASUREBOX, MAIL, USER_CREATE, LOTTERY, ROZIVI_PET_ADVANCED,
        ROZIVI_PET_LEVELUP, EQUIP_EVOLVE, EQUIP_STRENGTHEN, HERO_STRENGTHEN_UP, HERO_ADD_EXP, USE_GIFT_KEY,
        CHANGE_NAME, OMNIPOTENT_TRANSFORM, OPERATING_LEVEL, OPERATING_USERLEVEL, OPERATING_PASSINSTANCE, OPERATING_FUND,
        OPERATING_FUND_BUY, OPERATING_CASH_SIGN, SEVENDAY_OVERFLOW_STORE, TRINKET_DECOMPOSE, TRINKET_STRENGTHEN, SEVENDAY_CRAZY,
        HERO_REBORN, RESOLVE_HERO_FRAGMENT, RESOURCEWAR, SCHOOL_EVENT, RESOURCEPOINT_UPGRADE, RESOURCEWAR_BUYBREAD,
        RESOURCEWAR_GETREWARDS, RESOURCEWAR_ROBREWARDS,
    };
};

}  // namespace vt
