#pragma once
// IntroClip: the full-screen intro clip of a story trigger, on the classic overlay above the battle.
// Its file is our own picture container, read as data only (a clip may have come from the content servers into
// the storage folder): "VTCLIP1\n", the picture count (uint16, big-endian, 1 to MAX_PICTURES), each picture as
// a length (uint32, big-endian) and PNG bytes, then the frame count (uint16, 1 to MAX_FRAMES) and one picture
// index (uint8) per frame. Every picture is stretched over the 1280 by 720 design area, so small pictures serve.
// Life cycle: show() puts it up at frame 1; from TAP_AFTER_FRAMES scheduler frames on a tap anywhere on it
// removes it; frames + EXTRA_FRAMES after it was shown it goes anyway. remove() (either way, or the owner's)
// takes it off, releases the player and calls `removed` once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/classic/VectorClipWrapper.h"
#include "platform/overlay/DisplayObjectContainer.h"
#include "platform/overlay/Event.h"
#include "platform/overlay/MovieClip.h"

namespace vt {

class IntroClip : public std::enable_shared_from_this<IntroClip> {
public:
    static constexpr const char* MAGIC = "VTCLIP1\n";
    static constexpr int32_t MAX_PICTURES = 256;
    static constexpr int32_t MAX_FRAMES = 4000;
    static constexpr int32_t DESIGN_WIDTH = 1280;
    static constexpr int32_t DESIGN_HEIGHT = 720;
    static constexpr int32_t TAP_AFTER_FRAMES = 45;
    static constexpr int32_t EXTRA_FRAMES = 75;

    // The clip of a file's bytes; null, with the reason and its offset in *error, when they are not one.
    static overlay::MovieClipPtr decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    // The file of pictures (PNG bytes) and frames (picture indices), as decode() reads it.
    static std::vector<uint8_t> encode(const std::vector<std::vector<uint8_t>>& pictures,
                                       const std::vector<uint8_t>& frames);

    // Puts the clip on the layer, its design area centred on a screen of that size at the virtual scale.
    static std::shared_ptr<IntroClip> show(overlay::MovieClipPtr clip, overlay::DisplayObjectContainer& layer,
                                           double screenWidth, double screenHeight, double virtualScale,
                                           std::function<void()> removed);
    ~IntroClip();

    void remove();
    bool shown() const { return player_ != nullptr; }
    bool tapsEnabled() const { return tapsEnabled_; }
    const VectorClipWrapperPtr& player() const { return player_; }

private:
    IntroClip() = default;
    void onTap(overlay::Event& e);
    void enableTaps();
    void onTimeout();

    VectorClipWrapperPtr player_;
    std::function<void()> removed_;
    bool tapsEnabled_ = false;
    TimerHandle tapDelay_, timeout_;
};

using IntroClipPtr = std::shared_ptr<IntroClip>;

}  // namespace vt
