/*
 * Holds the stateless lookups and number formatting of the artifact views. One table of attribute
 * kinds sets both the order of the rune lines and whether a figure is a whole number or a percent.
 */
#include "features/artifact/ui/ArtifactLook.h"

#include <cmath>

namespace vt {

// Compares the id alone and stops at the first match, unlike covered, which also compares the type
// and lets the last match count.
double ArtifactLook::ownedOf(const RewardUiDataList* top, const std::string& id) {
    if (!top) return 0;
    for (const auto& e : *top)
        if (e && e->rewardDataID == id) return e->curAmount;
    return 0;
}

bool ArtifactLook::covered(const RewardUiDataPtr& cost, const RewardUiDataList* top) {
    if (!cost || !top) return false;
    RewardUiDataPtr last;
    for (const auto& e : *top)
        if (e && e->rewardDataID == cost->rewardDataID && e->type == cost->type) last = e;
    // With entries of 5 and then 20, a cost of 10 is covered; in the reverse order it is not. An
    // equal amount is enough.
    return last && cost->designAmount <= last->curAmount;
}

std::string ArtifactLook::wholePercent(double fraction) {
    // The small addition repairs products that fall just short: 0.29 x 100 comes out slightly
    // below 29 and would otherwise be cut to 28.
    return std::to_string(static_cast<int64_t>(std::trunc(fraction * 100 + 1e-9))) + "%";
}

int32_t ArtifactLook::roundPercent(double fraction) { return static_cast<int32_t>(std::lround(fraction * 100)); }

namespace {
struct Kind {
    int32_t type;
    const char* icon;
    const char* key;
    bool flat;
};
constexpr Kind KINDS[] = {
    {3, "attack_icon", "UI_PROP_ATTACK", true},
    {4, "defence_icon", "UI_PROP_ARMOR", true},
    {2, "hp_icon", "UI_PROP_HP_MAX", true},
    {19, "buff_19", "UI_HERO_PROP_CRITICAL_RATE", false},
    {20, "buff_20", "UI_HERO_PROP_CRITICAL_DAMAGE", false},
    {17, "buff_17", "UI_HERO_PROP_HIT_RATE", false},
    {18, "buff_18", "UI_HERO_PROP_DODGE_RATE", false},
    {21, "buff_21", "UI_PROP_ANTI_CRITICAL_RATE", false},
    {22, "buff_22", "UI_HERO_PROP_ANTI_CRITICAL_DAMAGE", false},
    {33, "buff_33", "UI_HERO_PROP_DAMAGE_INCREASED_PHYSICAL", false},
    {34, "buff_34", "UI_HERO_PROP_DAMAGE_INCREASED_MAGICAL", false},
    {31, "buff_31", "UI_HERO_PROP_DAMAGE_DECREASED_PHYSICAL", false},
    {32, "buff_32", "UI_HERO_PROP_DAMAGE_DECREASED_MAGICAL", false},
};
}  // namespace

// A type that is not in the table is written as a percent.
std::string ArtifactLook::runeFigure(int32_t type, double v) {
    for (const auto& k : KINDS)
        if (k.type == type && k.flat) return std::to_string(static_cast<int64_t>(std::floor(v)));
    // Tenths of a percent cut toward zero, written without a trailing ".0".
    const int64_t tenths = static_cast<int64_t>(std::trunc(v * 1000 + (v >= 0 ? 1e-9 : -1e-9)));
    // 0.125 gives 125 tenths and "12.5%"; 0.05 gives 50 and "5%".
    std::string s = std::to_string(tenths / 10);
    if (tenths % 10 != 0) s += "." + std::to_string(std::llabs(tenths % 10));
    return s + "%";
}

std::vector<ArtifactLook::Line> ArtifactLook::runeLines(const std::map<int32_t, double>& attributes) {
    std::vector<Line> out;
    for (const auto& k : KINDS) {
        auto it = attributes.find(k.type);
        if (it == attributes.end()) continue;
        const double v = it->second;
        // A flat value must reach 1 to get a line, so 0.9 is skipped, while a rate only has to be
        // above zero.
        if (k.flat ? std::trunc(v) <= 0 : !(v > 0)) continue;
        out.push_back({k.type, k.icon, k.key, runeFigure(k.type, v)});
    }
    return out;
}

ColorSet ArtifactLook::rankColor(int32_t rank) {
    // Any rank above 7 stays orange, and any below 5, zero included, is green.
    if (rank >= 7) return ColorUtil::qualityOrange();
    if (rank == 6) return ColorUtil::qualityPurple();
    if (rank == 5) return ColorUtil::qualityBlue();
    return ColorUtil::qualityGreen();
}

}  // namespace vt
