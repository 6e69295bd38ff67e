#pragma once
// The button keys of the home screen's controls and their UI events, and the two tables the home keeps per
// key: open or not, red-dot tip or not (a key never set is absent).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace vt {

using HomeBtnTable = std::map<int32_t, bool>;
using HomeBtnTablePtr = std::shared_ptr<HomeBtnTable>;

class HomeKeys {
public:
    static constexpr int32_t HERO = 2, EQUIP = 3, TRINKET = 4, ROZIVI = 5, ARTIFACT = 6, ASTROLABE = 7, BAG = 8;
    static constexpr int32_t MALL = 101, BONUS = 102, RANK = 103, ACTIVITY = 104, LOGIN_BONUS = 105,
                             FIGHTING_RANK = 106, SIGN_BONUS = 107, FRIENDS = 108, FIRST_TOPUP = 110;
    static constexpr int32_t BATTLE = 200, ARENA = 201, COMMON_SHOP = 202, ACTIVITY_BATTLE = 203, FOREST = 204,
                             SOCIETY = 205, TOWER = 206, LOTTERY = 207, ARTIFACT_INST = 208, TEAM_FIGHT = 209,
                             RES_ROB = 210, SCHOOL = 211;

    // The UI event of a key, none for a key outside the table.
    static std::optional<std::string> eventOf(int32_t key);
    // The entry of a table, none when absent (or no table).
    static std::optional<bool> entry(const HomeBtnTablePtr& t, int32_t key);
};

}  // namespace vt
