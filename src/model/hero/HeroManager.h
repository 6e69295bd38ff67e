#pragma once
// The factory of hero records: every part of the client that needs a hero (the player record at login and on
// grants, the hero screens' summons and fragment previews, bosses and special battle units) makes it here. It
// keeps no heroes of its own; the player record holds the owned ones.
#include <memory>
#include <string>

#include "core/data/DynamicDataManager.h"

namespace vt {

class Hero;
class DHeroInfo;
class User;
using HeroPtr = std::shared_ptr<Hero>;

class HeroManager : public DynamicDataManager {
public:
    static HeroManager& instance();

    // Level and star are taken only above 0 (else 1); the step always. Default armor, the table against the
    // owner and the unlocked skills follow. A missing design is logged and the hero still made, bare.
    HeroPtr createHero(const std::string& dataId, const std::string& uid, int32_t level, int32_t star,
                       int32_t strengthen, const User* owner);
    // The preview of a hero known only by its fragments: no default armor, no owner.
    HeroPtr createFragmentHero(const std::string& dataId, const std::string& uid, int32_t level, int32_t star,
                               int32_t strengthen);
    // A hero from the server's record; its table is always the client's computation.
    HeroPtr createHeroByInfo(const DHeroInfo& info, const User* owner);
    // Puts on a new piece (strengthen count 0, no unique id) for each default armor id of the design, in order.
    void resetDefaultEquips(Hero& hero);

private:
    HeroPtr make(const std::string& dataId, const std::string& uid, int32_t level, int32_t star, int32_t strengthen,
                 const User* owner, bool defaultEquips, bool holdRebuild = false);
};

}  // namespace vt
