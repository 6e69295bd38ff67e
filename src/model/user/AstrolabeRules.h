#pragma once
// What the player's astrolabe (UserAstrolabe) gives and how it grows, by the astrolabe table: the additions every
// hero of the player receives (one map for all), each hero's chart skills from complete charts, and the
// activations the replies record (in order, without duplicates; nothing is ever removed). Ids the table does not
// know are carried and ignored. install() makes the additions the player record's rule.
#include <cstdint>
#include <string>

#include "model/user/UserAstrolabe.h"

namespace vt {

class AstrolabeData;
class AstrolabePointAttribute;
class Hero;

class AstrolabeRules {
public:
    static void install();

    static AttributeMap readAllAstrolabeAttributesAddition(const UserAstrolabe& astrolabe, const User& owner);
    static void buildHeroAstrolabeSkill(const UserAstrolabe& astrolabe, Hero* hero);
    static void buildAllAstrolabeSkill(const UserAstrolabe& astrolabe, const User& owner);

    static void addActivationPoint(UserAstrolabe& astrolabe, const std::string& astrolabeId, const std::string& pointId);
    static void assActivationAttribute(UserAstrolabe& astrolabe, const std::string& astrolabeId,
                                       const std::string& attributeId);
    static const AstrolabeChart* readAstrolabe(const UserAstrolabe& astrolabe, const std::string& astrolabeId);
    static bool hasPoint(const AstrolabeChart& chart, const std::string& pointId);
    static bool hasAttribute(const AstrolabeChart& chart, const std::string& attributeId);
    // The chart has a record with a lit point, is in the table, and its gold point is lit.
    static bool hasGoldPoint(const UserAstrolabe& astrolabe, const std::string& astrolabeId);

    // One lit point's addition: the hero's own attribute (never its totals, so additions do not feed on
    // themselves) times the percentage plus the flat value, raised by the gold point's share while it is lit.
    static double pointAddition(const AstrolabePointAttribute& point, const Hero& hero, const AstrolabeData& chart,
                                const AstrolabeChart& record);
};

}  // namespace vt
