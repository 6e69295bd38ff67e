/*
 * Answers two lookups for the home screen: which UI event a button key raises, and what a key
 * table says about a key. Both return an empty optional rather than a default, so callers can tell
 * "nothing there" from a real value.
 */
#include "features/home/ui/HomeKeys.h"

namespace vt {

// The names cannot be built from the key: 201 to 211 use the event_background_home_ prefix, while
// 200 and all lower keys use event_panel_home_. Gaps in the numbering, such as 109, fall to the
// default and raise nothing.
std::optional<std::string> HomeKeys::eventOf(int32_t key) {
    switch (key) {
        case HERO: return "event_panel_home_hero_btn_click";
        case EQUIP: return "event_panel_home_equip_btn_click";
        case TRINKET: return "event_panel_home_trinket_btn_click";
        case ROZIVI: return "event_panel_home_rozivi_btn_click";
        case ARTIFACT: return "event_panel_home_artifact_btn_click";
        case ASTROLABE: return "event_panel_home_astrolabe_btn_click";
        case BAG: return "event_panel_home_bag_btn_click";
        case MALL: return "event_panel_home_mall_btn_click";
        case BONUS: return "event_panel_home_bonus_btn_click";
        case RANK: return "event_panel_home_rank_btn_click";
        case ACTIVITY: return "event_panel_home_activity_btn_click";
        case LOGIN_BONUS: return "event_panel_home_login_bonus_btn_click";
        case FIGHTING_RANK: return "event_panel_home_fighting_rank_btn_click";
        case SIGN_BONUS: return "event_panel_home_sign_bonus_btn_click";
        case FRIENDS: return "event_panel_home_friends_btn_click";
        case FIRST_TOPUP: return "event_panel_home_activity_the_first_topup_btn_click";
        case BATTLE: return "event_panel_home_battle_btn_click";
        case ARENA: return "event_background_home_arena_btn_click";
        case COMMON_SHOP: return "event_background_home_common_shop_btn_click";
        case ACTIVITY_BATTLE: return "event_background_home_activity_btn_click";
        case FOREST: return "event_background_home_forest_btn_click";
        case SOCIETY: return "event_background_home_society_btn_click";
        case TOWER: return "event_background_home_tower_btn_click";
        case LOTTERY: return "event_background_home_lottery_btn_click";
        case ARTIFACT_INST: return "event_background_home_artifact_inst_btn_click";
        case TEAM_FIGHT: return "event_background_home_team_fight_btn_click";
        case RES_ROB: return "event_background_home_res_rob_btn_click";
        case SCHOOL: return "event_background_home_school_btn_click";
        default: return std::nullopt;
    }
}

// There are three outcomes: true, false, or none for a missing table or key. applyLook() treats
// none differently from false, so the two must not be merged.
std::optional<bool> HomeKeys::entry(const HomeBtnTablePtr& t, int32_t key) {
    if (!t) return std::nullopt;
    // Uses find() because operator[] would insert a false entry and turn an unset key into a
    // locked one.
    auto it = t->find(key);
    if (it == t->end()) return std::nullopt;
    return it->second;
}

}  // namespace vt
