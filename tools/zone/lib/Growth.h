#pragma once
// Experience on the stored player: the player's and the heroes' level-ups by the same rules the client's record
// applies to the same rewards, so both hold the same levels after a fight and a re-login reads back what the
// client already showed.
#include <cstdint>
#include <string>
#include <vector>

#include "model/wire/DUserInfo.h"

namespace vt::zone {

// The player's exp: levels rise while the next level has an entry of the user table and the exp fills the bar,
// each level adding its energy; at the table's end the bar stays full. False (nothing changed) when the current
// level has no entry or the amount is not positive.
bool addPlayerExp(DUserInfo& u, int64_t amount);
// A hero's exp: levels rise while the hero table has the next level and the hero stays within the player's
// level plus the table's allowance; where no level can be gained the bar stays full. False (nothing changed)
// when the hero's level has no entry or the amount is not positive.
bool addHeroExp(DHeroInfo& h, int32_t playerLevel, int64_t amount);
// The heroes of a saved formation, in slot order, owned ones only.
std::vector<std::string> formationHeroIds(const DUserInfo& u, const std::string& formationId);
// Every hero of `ids` the player owns gets the whole amount.
void addHeroExpTo(DUserInfo& u, const std::vector<std::string>& ids, int64_t amount);

}  // namespace vt::zone
