#pragma once
// A movie of stacked layers: each layer is one display object (an image, or another movie) moved by its own
// motion in manual mode. While the movie is on the stage one scheduler entry steps all its layers once per
// frame; when every layer has ended it loops, keeps its last state or hides, and reports to its owner.
// Described by a folder ("config.xml" listing the layers, the first drawn on top, and one motion per layer).
#include <memory>
#include <string>
#include <vector>

#include "core/events/Binding.h"
#include "core/events/GlobalTimer.h"
#include "core/net/Message.h"
#include "display/anim/GpuAnimation.h"
#include "display/anim/InfoMultiLayerMc.h"
#include "display/texture/TextureLoaderContext.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class MultiLayerMc;
using MultiLayerMcPtr = std::shared_ptr<MultiLayerMc>;

class MultiLayerMc : public gpu::Sprite, public ICallback {
public:
    // (movie, paramFinished): paramFinished is null when none was set.
    using FinishFn = Fn<void(MultiLayerMc*, const amf::Value&)>;
    // (movie, paramLoopFinished, first loop).
    using LoopFn = Fn<void(MultiLayerMc*, const amf::Value&, bool)>;

    static MultiLayerMcPtr create();
    ~MultiLayerMc() override;

    // Sub-movies one build makes at most, however deep: layers that name one shared sub-movie double the tree
    // with every level. A sub-movie layer past the limit gets an empty sub-movie (logged).
    static constexpr size_t MAX_SUB_MOVIES = 1024;

    // Fills mc (a new movie when null) from the folder, reading each file directly.
    static MultiLayerMcPtr createFromPath(const std::string& path, const TextureMapPtr& mapTexture,
                                          MultiLayerMcPtr mc = nullptr, const std::string& basePath = "");
    static InfoMultiLayerMcPtr loadXmlInfoFromPath(const std::string& path, const std::string& basePath = "");
    // Fills mc from a description, which is only read: one description serves any number of movies.
    static MultiLayerMcPtr createFromXmlInfo(const InfoMultiLayerMcPtr& info, const TextureMapPtr& mapTexture,
                                             MultiLayerMcPtr mc = nullptr, double scale = 1,
                                             const TextureMapPtr& mapTexture2 = nullptr);

    bool loop = false;
    bool keepOnEnd = false;
    bool autoRemove = false;
    bool disposeOnAutoRemove = false;
    amf::Value paramFinished{amf::Null{}};
    LoopFn cbLoopFinished;
    amf::Value paramLoopFinished{amf::Null{}};
    Fn<void(MultiLayerMc*)> cbStarted;
    Fn<void()> cbEnterFrame;
    bool blockAddRemove = false;

    virtual FinishFn cbFinished() const { return cbFinished_; }
    virtual void cbFinished(FinishFn fn) { cbFinished_ = std::move(fn); }

    bool isPlaying() const { return playing_; }
    // The frame counter of the first player (the config's last layer); -1 without layers.
    int32_t currFrame() const { return layers_.empty() ? -1 : layers_.front()->currFrame(); }
    void enableBlendMode(bool v);
    const std::vector<GpuAnimationPtr>& layers() const { return layers_; }
    // Puts a new holder in place of the object of the layer at pos, so that what it holds rides on that layer's
    // motion; the layer's own object moves into it, at its origin, when keepPicture, and leaves the movie
    // otherwise. Screens find the layer by its place and check the symbol it draws, so a changed description
    // loses the swap, never the movie: null, the layer left as it was, when the layer at pos draws another
    // symbol or is playing.
    gpu::SpritePtr swapLayer(size_t pos, const std::string& symbol, bool keepPicture);

    virtual void createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer,
                                   const TextureMapPtr& mapTexture, const XMLInfoPtr& xmlInfoLayer, double scale,
                                   const TextureMapPtr& mapTexture2 = nullptr);
    virtual GpuAnimationPtr addLayer(const XmlNode& xml, const gpu::DisplayObjectPtr& dispObj,
                                     const XMLInfoPtr& xmlInfo = nullptr);
    void callback(const MessagePtr& msg) override;
    virtual void invokeFinishCb();
    virtual void pauseForSometime(int32_t frame);
    virtual void pause();
    virtual void resume();
    void dispose() override;

protected:
    MultiLayerMc();
    virtual void onAdded();
    virtual void onRemoved();
    virtual void start(bool reAdd);

    std::vector<GpuAnimationPtr> layers_;

private:
    void frameStep();
    void stopAfterFailedStep();
    void resumeLater() { resume(); }
    TimerFn stepFn() { return TimerFn(this, &MultiLayerMc::frameStep); }

    FinishFn cbFinished_;
    int32_t longestDuration_ = 0;
    bool playing_ = false;
    TimerEntry entry_;        // kept over a pause, so the resumed steps keep their timing
    TimerHandle step_;        // the step on every frame while playing on the stage
    TimerHandle resumeLater_;  // the resume after pauseForSometime
    size_t endedCount_ = 0;
    bool firstLoop_ = true;
    bool removed_ = false;
    bool restart_ = false;
    std::vector<Binding> layerStops_;  // this object's listening on its layers (after them: they leave first)
    bool disposed_ = false;
    bool failed_ = false;
};

}  // namespace vt
