#pragma once
// Writes the battle art from content/battle/battle.json: the skeletal figures of the sample heroes and
// monsters (jointed shapes drawn here: body, head, arms, legs, weapon, with every action the battle plays and the
// sample skills' actions attack_01 to attack_04),
// their action lists, effect clips and actions files, and the common battle folders (markers, banners,
// cut-ins, hit sparks, buff clips, floating-number motions, shakes, a flashscreen pair, an astrolabe skill,
// the common picture atlas with its digits) with the common cache file; and the home avatars' figures
// (bone_art/figures/<id>/), each the jointed figure of a battle figure's look with the three idle actions
// 101 to 103 and a caster glow on 102. The description:
//   {"figures": [{"resId": "hero_h001", "body": "#RRGGBB", "head": "#..", "limb": "#..", "weapon": "#..",
//                 "scale": 1, "weaponKind": "sword" | "staff" | "claw"}],
//    "homeFigures": [{"id": "Phero001", "look": "hero_h001", "scale": 3.4}],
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
    void buildHomeFigure(const nlohmann::json& figure, const nlohmann::json& look) const;
    void buildCommon(const nlohmann::json& desc) const;
    std::filesystem::path content_, out_;
};

}  // namespace vt::content
