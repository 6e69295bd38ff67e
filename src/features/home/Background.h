#pragma once
// The shared full-screen background behind the screens. Screens flip it with fadeOut and fadeIn when they
// are shown; no motion is played.
#include <memory>

#include "display/panel/SharedBackground.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class Background : public gpu::Sprite, public SharedBackground {
public:
    // Null until the background has been created at start-up.
    static Background* instance();
    // Creates the background (start-up); it becomes the shared one.
    static std::shared_ptr<Background> create();
    ~Background() override;

    // Marks it faded out, then calls fn at once.
    void fadeOut(const Fn<void()>& fn = nullptr) override;
    // Calls fn at once, then clears the mark.
    void fadeIn(const Fn<void()>& fn = nullptr) override;
    bool isFadedOut() const { return fadedOut_; }

protected:
    Background() = default;

private:
    bool fadedOut_ = false;
};

}  // namespace vt
