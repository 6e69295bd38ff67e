#pragma once
// The content root of a panel: the layer root of its screen (its thirteen layers are its own children), the
// owner of the screen's textures (the first time it is put on the stage it loads its folder, keeps the
// folder's texture-to-atlas map for the builders, lets the screen build itself in the loaded callback and
// shows the panel), the carrier of the top bar's back-button callback and of the two background switches.
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"
#include "display/texture/TextureLoaderContext.h"
#include "platform/runtime/Fn.h"

namespace vt {

class GpuDisplayBase;
class UIDummy;

class GpuContentDisplayBase : public GpuLayerDisplayBase {
public:
    GpuContentDisplayBase();
    ~GpuContentDisplayBase() override = default;

    // As if the content had just been put on the stage.
    void loadTextuer();
    // Sets width and height through the fan-out; contents replace it to keep the size for their layout.
    virtual void setSize(double w, double h);

    GpuDisplayBase* panel() const { return panel_; }
    void setPanel(GpuDisplayBase* p) { panel_ = p; }
    void setTexturePath(const std::string& p) { texturePath_ = p; }
    const std::string& texturePath() const { return texturePath_; }
    bool textureComplete() const { return textureComplete_; }
    void setTextureComplete(bool v) { textureComplete_ = v; }
    const TextureMapPtr& mapPanelToAtlas() const { return map_; }
    void setMapPanelToAtlas(TextureMapPtr m) { map_ = std::move(m); }
    GpuDisplayBase* topPanel() const { return topPanel_; }

    void registerTextuerLoadedComplete(const Fn<void()>& cb) { loadedCb_ = cb; }
    // Reaches the top bar only at the next addTop.
    void registerTopBackBtnCallback(const Fn<void()>& fn) { backCb_ = fn; }
    // Keeps the top bar and gives it the back-button callback; any other object is ignored.
    void addTop(GpuDisplayBase* obj);

    void dispose() override;

    // The texture of a name through this content's map, or null.
    gpu::TexturePtr textureOf(const std::string& name) const;

    bool isBackgroundFadeOut = true;
    bool isChangeBackground = false;

private:
    void onAddedToStage();
    void staging();
    void onTexturesLoaded(const TextureMapPtr& map);

    GpuDisplayBase* panel_ = nullptr;
    Fn<void()> loadedCb_;
    TextureMapPtr map_;
    bool textureComplete_ = false;
    std::string texturePath_;
    Fn<void()> backCb_;
    GpuDisplayBase* topPanel_ = nullptr;
};

using GpuContentDisplayBasePtr = std::shared_ptr<GpuContentDisplayBase>;

}  // namespace vt
