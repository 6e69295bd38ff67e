#pragma once
// A hero as the server gives it to a new player: level 1 at its design's first star, with the skills its design
// opens there and the armor its design starts it in. Tools that store a player for a test or a benchmark build its heroes the same way.
#include <string>

#include "model/wire/DHeroInfo.h"

namespace vt {
class HeroData;
}

namespace vt::zone {

DHeroInfoPtr starterHero(const HeroData& design, const std::string& id);

}  // namespace vt::zone
