#pragma once
// Writes the battle art from content/battle/battle.json: the skeletal figures of the sample heroes and
// monsters (jointed shapes drawn here: body, head, arms, legs, weapon, with every action the battle plays),
// their action lists, effect clips and actions files, and the common battle folders (markers, banners,
// cut-ins, hit sparks, buff clips, floating-number motions, shakes, a flashscreen pair, an astrolabe skill,
// the common picture atlas with its digits) with the common cache file. The description:
//   {"figures": [{"resId": "hero_h001", "body": "#RRGGBB", "head": "#..", "limb": "#..", "weapon": "#..",
//                 "scale": 1, "weaponKind": "sword" | "staff" | "claw"}],
//    "buffPictures": {"buff_prop_attack": "#RRGGBB", ...}}
// Runs after the rest of the install folder is written (the caches read the folders it made).
#include <filesystem>
#include <nlohmann/json_fwd.hpp>

namespace vt::content {

class BattleArtBuilder {
public:
    BattleArtBuilder(std::filesystem::path contentDir, std::filesystem::path outDir)
        : content_(std::move(contentDir)), out_(std::move(outDir)) {}
    // Nothing when content/battle/battle.json is absent.
    void build() const;

private:
    void buildFigure(const nlohmann::json& figure) const;
    void buildCommon(const nlohmann::json& desc) const;
    std::filesystem::path content_, out_;
};

}  // namespace vt::content
