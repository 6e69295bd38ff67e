#pragma once
// A hero's description that fades in line by line: the text is split at line breaks (a real one, or the two
// characters backslash and "n" as design texts write it), each line a centred text 34 px below the one
// before, starting invisible. Started, line 0 fades in over 7 frames at once and line k 2 x k frames later;
// when the last line is fully visible cbTipsFadeInFinished runs once. An empty text is one empty line, so the
// fade still ends. Disposing or stopping cancels every pending step.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "platform/gpu/Sprite.h"
#include "platform/runtime/Fn.h"

namespace vt {

class UIFadeInAnimation;
class UITextField;

class HeroTipsAnimation : public gpu::Sprite {
public:
    static constexpr int32_t FADE_FRAMES = 7;
    static constexpr int32_t LINE_DELAY = 2;
    static constexpr int32_t LINE_HEIGHT = 34;
    static constexpr int32_t FONT_SIZE = 24;

    static std::vector<std::string> splitLines(const std::string& text);
    static std::shared_ptr<HeroTipsAnimation> create();
    ~HeroTipsAnimation() override;

    // Builds the lines, all transparent; nothing starts.
    void setText(const std::string& text);
    void start();
    void stop();
    void dispose() override;

    Fn<void()> cbTipsFadeInFinished;
    const std::vector<std::shared_ptr<UITextField>>& lines() const { return lines_; }

protected:
    HeroTipsAnimation() = default;

private:
    void startLine(const amf::Value& index);
    void onLineShown(const amf::Value& index);

    std::vector<std::shared_ptr<UITextField>> lines_;
    std::vector<std::unique_ptr<UIFadeInAnimation>> fades_;
    std::vector<TimerHandle> delays_;  // one per line after the first, until it starts
    TimerFn startFn_;
};

}  // namespace vt
