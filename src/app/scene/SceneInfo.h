#pragma once
// The description of one layered background scene, built from its folder under "art_assets/scenes/" or read
// from the folder's compressed snapshot "stage.amf3" (serialized as "vt.scene.SceneInfo"). The texture map is
// not trusted from a snapshot: it is rebuilt from the textures folder on every load.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/data/XMLInfo.h"
#include "display/anim/InfoMultiLayerMc.h"
#include "display/texture/TextureLoaderContext.h"
#include "platform/amf/Typed.h"
#include "platform/amf/Value.h"

namespace vt {

class SceneInfo : public amf::Typed {
public:
    static constexpr const char* ALIAS = "vt.scene.SceneInfo";

    std::string name;
    std::string sceneUrl;  // "art_assets/scenes/" + name
    std::string xmlUrl;    // the stage description
    std::map<std::string, std::string> mapTextureToAtlasName;
    XMLInfoPtr xmlInfoStage;
    // Tween movies by folder name (an InfoMultiLayerMc), and state clips by folder name (an object whose members
    // are the clip's movie descriptions by subfolder name).
    std::map<std::string, amf::Value> mapMcInfo;

    std::string pathTextures() const { return sceneUrl + "/textures"; }
    std::string pathAnimations() const { return sceneUrl + "/animations"; }
    std::string pathStory() const { return sceneUrl + "/story"; }

    // Reads the stage description and the movie descriptions from the folder (name, sceneUrl, xmlUrl set).
    void init();
    // The tween movie of that name (no state clip name), or the named movie of a state clip; null when absent.
    InfoMultiLayerMcPtr readMcInfo(const std::optional<std::string>& stateName, const std::string& mcName) const;
    // Replaces the texture map (kept also in the shared form the movies take).
    void setTextureMap(const TextureMap& map);
    const TextureMapPtr& textureMap();
    void dispose();

    void fields(amf::Fields& f) override;

private:
    TextureMapPtr textureMap_;
};

using SceneInfoPtr = std::shared_ptr<SceneInfo>;

}  // namespace vt
