/*
 * Decides what a release on a town building does, from fixed tables, a hit test and the table of
 * open buttons. resolve() asks about the building's own hexagon first, then about the neighbours
 * in their listed order, and answers with a key to raise, a key whose bubble is due, or nothing.
 * The tables are function-local statics, built on first use, so the references handed out stay
 * valid afterwards.
 */
#include "features/home/ui/HomeTownRules.h"

#include <map>

namespace vt {

const std::vector<int32_t>& HomeTownRules::buildingOrder() {
    static const std::vector<int32_t> o = {201, 204, 205, 203, 206, 208, 200, 202, 207, 210, 211};
    return o;
}

const std::vector<gpu::Point>& HomeTownRules::smallHexagon() {
    static const std::vector<gpu::Point> p = {{40, 0}, {110, 0}, {145, 65}, {110, 127}, {40, 127}, {0, 65}};
    return p;
}

const std::vector<gpu::Point>& HomeTownRules::largeHexagon() {
    static const std::vector<gpu::Point> p = {{56, 0}, {160, 0}, {215, 95}, {160, 185}, {56, 186}, {0, 95}};
    return p;
}

const std::vector<gpu::Point>& HomeTownRules::polygonOf(int32_t key) {
    return key == HomeKeys::BATTLE ? largeHexagon() : smallHexagon();
}

// The lists are one-way and ordered: 200 tries 204 before 201, while 204 does not list 200. A key
// without an entry gets the shared empty list, so callers can loop over the result without a
// check.
const std::vector<int32_t>& HomeTownRules::neighboursOf(int32_t key) {
    static const std::map<int32_t, std::vector<int32_t>> n = {
        {200, {204, 201, 206, 211}}, {201, {210}}, {202, {208}}, {203, {210}}, {204, {208}}, {205, {201, 210}},
        {206, {}}, {207, {208}}, {208, {206}}, {210, {211}}, {211, {}}};
    static const std::vector<int32_t> none;
    auto it = n.find(key);
    return it == n.end() ? none : it->second;
}

std::string HomeTownRules::bubbleTextKey(int32_t key) {
    switch (key) {
        case 201: return "UI_HOME_ARENA_OPEN_LV_TIPS";
        case 202: return "UI_HOME_MYSTERY_SHOP_OPEN_LV_TIPS";
        case 203: return "UI_HOME_ACTIVITY_OPEN_LV_TIPS";
        case 204: return "UI_HOME_FOREST_OPEN_TIPS";
        case 205: return "UI_HOME_UNION_OPEN_LV_TIPS";
        case 206: return "UI_HOME_TOWER_OPEN_TIPS";
        case 207: return "UI_HOME_LOTTERY_OPEN_TIPS";
        case 208: return "UI_HOME_ARTIFACT_BATTLE_OPEN_LV_TIPS";
        case 210: return "UI_HOME_RES_ROB_TIPS";
        case 211: return "UI_HOME_SCHOOL_TIPS";
        case 3: return "UI_HOME_EQUIP_OPEN_TIPS";
        case 4: return "UI_HOME_TRINKET_OPEN_TIPS";
        case 5: return "UI_HOME_DRMON_OPEN_TIPS";
        case 6: return "UI_HOME_ARTIFACT_OPEN_TIPS";
        case 7: return "UI_HOME_ASTROLABE_OPEN_TIPS";
        default: return "";
    }
}

HomeTap HomeTownRules::resolve(int32_t key, const std::function<bool(int32_t)>& contains, const HomeBtnTablePtr& open) {
    // Anything but an entry equal to true counts as locked and leads to the bubble.
    auto act = [&](int32_t k) {
        if (k == HomeKeys::BATTLE || HomeKeys::entry(open, k) == true) return HomeTap{HomeTap::Raise, k};
        return HomeTap{HomeTap::Bubble, k};
    };
    // Locked activity dungeons answer anywhere on their picture, even where it overlaps a neighbour.
    if (key == HomeKeys::ACTIVITY_BATTLE && HomeKeys::entry(open, key) != true) return {HomeTap::Bubble, key};
    if (contains(key)) return act(key);
    // The search goes one level deep and stops at the first hit, so the list order settles
    // overlaps between neighbours.
    for (int32_t n : neighboursOf(key)) {
        if (key == HomeKeys::FOREST && n == HomeKeys::ARTIFACT_INST && HomeKeys::entry(open, n) != true) continue;
        if (contains(n)) return act(n);
    }
    return {};
}

}  // namespace vt
