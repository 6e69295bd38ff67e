#pragma once
// The art descriptor of one unit resource: base folder, scale, reference size, whether it is skeletal (and
// then its skeleton and atlas texts), and its actions ("vt.battle.unit.InfoUnit"). Built from the unit's folder
// by init() or read from its actions file; derived paths are never stored.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "battle/view/unit/InfoAction.h"

namespace vt {

class InfoUnit : public amf::Typed {
public:
    static constexpr const char* ALIAS = "vt.battle.unit.InfoUnit";
    static constexpr const char* BONE_BASE_PATH = "bone_art/heros/";
    static constexpr const char* CLIP_BASE_PATH = "art_assets/heros/";

    std::string BASE_PATH;
    bool bInit = false;
    double scaleFactor = 1;
    std::string resId;
    std::map<std::string, std::string> mapUnitAtlas;
    double refHeight = 0;
    double refWidth = 0;
    bool isBoneArtUnit = false;
    std::optional<std::string> boneActions;
    std::optional<std::string> boneAtlasJson;
    std::map<std::string, InfoActionPtr> mapActions;

    std::string urlBase() const { return BASE_PATH + resId; }
    std::string urlTextures() const { return urlBase() + "/textures"; }
    std::string urlActions() const { return urlBase() + "/actions"; }
    // The skeletal atlas picture (PNG).
    std::string urlBoneAtlasFile() const { return urlBase() + "/texture.png"; }

    void init(bool boneArt, const std::optional<std::string>& basePath = std::nullopt);
    InfoActionPtr readAction(const std::string& actionName) const;
    // Links every action and effect back to its owner (after reading a cache file).
    void linkActions();
    // False for data whose paths would leave their folders (a cache file from the storage folder): base
    // folder, resource id and action names must be plain.
    bool hasSafeNames() const;
    void dispose();
    void fields(amf::Fields& f) override;
};

using InfoUnitPtr = std::shared_ptr<InfoUnit>;

}  // namespace vt
