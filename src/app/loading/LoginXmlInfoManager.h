#pragma once
// The four start-up animations (loading, loading loop, logo, logo loop): read from one compressed snapshot
// ("art_assets/common/LoginXmlInfoManager.amf3", storage folder before install folder), or, without a usable
// snapshot, from their four movie folders. Serialized as "vt.game.LoginXmlInfoManager".
#include <memory>
#include <string>

#include "display/anim/InfoMultiLayerMc.h"
#include "display/texture/TextureLoaderContext.h"
#include "platform/amf/Typed.h"

namespace vt {

class LoginXmlInfoManager : public amf::Typed {
public:
    static constexpr const char* ALIAS = "vt.game.LoginXmlInfoManager";
    static constexpr const char* SNAPSHOT = "art_assets/common/LoginXmlInfoManager.amf3";
    static constexpr const char* FOLDER_LOADING = "art_assets/common/loading";
    static constexpr const char* FOLDER_LOADING_LOOP = "art_assets/common/loading_loop";
    static constexpr const char* FOLDER_LOGO = "art_assets/common/logo";
    static constexpr const char* FOLDER_LOGO_LOOP = "art_assets/common/logo_loop";

    static std::shared_ptr<LoginXmlInfoManager>& instance();
    // Texture name to atlas for the start-up textures folder, set once that folder is loaded.
    static inline TextureMapPtr mapTextures;
    static const std::string& urlTexturesLoading() {
        static const std::string url = "art_assets/common/textures_loading/";
        return url;
    }

    InfoMultiLayerMcPtr infoLoading, infoLoadingLoop, infoLogo, infoLogoLoop;

    // With snapshot mode and a snapshot that decodes to the manager, that becomes the instance; otherwise the
    // four descriptions of the instance are read from the folders.
    static void init(bool snapshotMode);

    void fields(amf::Fields& f) override;

    static void resetForTests();
};

}  // namespace vt
