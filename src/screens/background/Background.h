#pragma once
// The one full-screen night picture behind the UI screens. init creates it once during start-up and asks for the
// picture; the start-up callback runs when the picture is in (or, when the file is missing, one frame later with
// an empty background and a log line, so start-up never waits for ever). A second init only logs and calls back
// one frame later. show puts it on the UI background layer (topmost there), hide takes it off; the picture is
// decoded once per run. fadeIn and fadeOut are instant: they only set or clear the faded-out mark that the UI
// root and the screens read, and run the caller's callback at once.
#include <functional>
#include <memory>
#include <string>

#include "core/events/GlobalTimer.h"
#include "display/panel/SharedBackground.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class ImageView;

class Background : public gpu::Sprite, public SharedBackground {
public:
    static constexpr const char* PICTURE = "ui_assets/panel/background/night_bg.png";

    // Null until the first init.
    static Background* instance();
    static void init(std::function<void()> cb);
    // A background without a picture that becomes the shared one (screens' tests); init keeps its own.
    static std::shared_ptr<Background> create();
    ~Background() override;

    // On top of the UI background layer (moved there when already on it), with the picture holder back inside.
    void show() override;
    // Off the layer; nothing is disposed.
    void hide();
    // Sets the mark, then runs fn.
    void fadeOut(const Fn<void()>& fn = nullptr) override;
    // Runs fn, then clears the mark (fn still reads it set).
    void fadeIn(const Fn<void()>& fn = nullptr) override;
    bool bFadeOut() const { return fadedOut_; }
    bool isFadedOut() const { return fadedOut_; }

    int32_t sceneWidth() const { return sceneW_; }
    int32_t sceneHeight() const { return sceneH_; }
    const gpu::SpritePtr& pictureHolder() const { return pictureHolder_; }
    // The picture, null while it has not arrived (or never will).
    const gpu::DisplayObjectPtr& picture() const { return picture_; }

    // Where the picture holder stands in the background for a scene of w x h design units.
    static int32_t holderX(int32_t w) { return (w - 1280) / 2 + 640; }
    static int32_t holderY(int32_t h) { return (h - 960) / 2 + 426; }

    // Tests: forget the instance (it is disposed) and any pending start-up callback.
    static void resetForTests();

protected:
    Background() = default;

private:
    void onPicture(const std::shared_ptr<ImageView>& view);
    void finishInit();

    bool fadedOut_ = false;
    int32_t sceneW_ = 1280, sceneH_ = 720;
    gpu::SpritePtr pictureHolder_;
    gpu::DisplayObjectPtr picture_;
    TimerHandle lateCallback_;
};

}  // namespace vt
