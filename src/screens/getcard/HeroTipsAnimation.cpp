/*
 * Splits a description into text lines and fades them in one after another. setText() builds a
 * transparent line and a fade for each part; start() launches the first fade directly and
 * schedules the rest through timers that call startLine(), and finished fades report to
 * onLineShown(). The handles in delays_ own the pending calls, so clearing them cancels what has
 * not begun.
 */
#include "screens/getcard/HeroTipsAnimation.h"

#include "core/events/GlobalTimer.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "display/tween/UIFadeInAnimation.h"

namespace vt {

// A break at the end gives a final empty line, so "a" plus a break yields {"a", ""}; a backslash
// without an "n" after it stays in the text.
std::vector<std::string> HeroTipsAnimation::splitLines(const std::string& text) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            out.emplace_back();
        } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.emplace_back();
            ++i;
        } else {
            out.back() += text[i];
        }
    }
    return out;
}

std::shared_ptr<HeroTipsAnimation> HeroTipsAnimation::create() {
    struct Made : HeroTipsAnimation {};
    auto t = std::make_shared<Made>();
    // Holds a raw pointer, so pending timers must be cancelled before the object dies; the
    // destructor's stop() does that.
    t->startFn_ = TimerFn(t.get(), &HeroTipsAnimation::startLine);
    return t;
}

HeroTipsAnimation::~HeroTipsAnimation() { stop(); }

void HeroTipsAnimation::setText(const std::string& text) {
    stop();
    removeChildren(0, -1, true);
    lines_.clear();
    fades_.clear();
    const auto parts = splitLines(text);
    for (size_t k = 0; k < parts.size(); ++k) {
        auto line = UITextField::create();
        line->setFontSize(FONT_SIZE);
        line->setColor(ColorUtil::tips());
        line->setAlign(1);
        line->setText(parts[k]);
        line->setY(static_cast<double>(k) * LINE_HEIGHT);
        line->setAlpha(0);
        addChild(line);
        addChild(line->iconSp());
        lines_.push_back(line);
        auto fade = std::make_unique<UIFadeInAnimation>(FADE_FRAMES);
        fade->showObj(line);
        fade->param = amf::Value(static_cast<int32_t>(k));
        fade->cbFinished = Fn<void(const amf::Value&)>(this, &HeroTipsAnimation::onLineShown);
        fades_.push_back(std::move(fade));
    }
}

void HeroTipsAnimation::start() {
    stop();
    // Guarantees at least one line, so front() is valid even when no text was ever set.
    if (fades_.empty()) setText("");
    fades_.front()->start();
    auto& timer = GlobalTimer::instance();
    // Three lines start at frames 0, 2 and 4, so the last fade ends around frame 11.
    for (size_t k = 1; k < fades_.size(); ++k)
        delays_.push_back(timer.addOwnedDelayedCallback(startFn_, LINE_DELAY * static_cast<int32_t>(k), false,
                                                        amf::Value(static_cast<int32_t>(k))));
}

void HeroTipsAnimation::startLine(const amf::Value& index) {
    const int32_t k = index.isInt() ? index.asInt() : -1;
    if (k < 0 || static_cast<size_t>(k) >= fades_.size()) return;
    fades_[size_t(k)]->start();
}

void HeroTipsAnimation::onLineShown(const amf::Value& index) {
    const int32_t k = index.isInt() ? index.asInt() : -1;
    // The fades are equally long and later lines start later, so the last index finishes last and
    // alone reports the end.
    if (k != static_cast<int32_t>(fades_.size()) - 1) return;
    delays_.clear();
    auto cb = cbTipsFadeInFinished;
    if (cb) cb();
}

void HeroTipsAnimation::stop() {
    delays_.clear();
    for (auto& f : fades_) f->stop();
}

void HeroTipsAnimation::dispose() {
    stop();
    cbTipsFadeInFinished = nullptr;
    fades_.clear();
    lines_.clear();
    gpu::Sprite::dispose();
}

}  // namespace vt
