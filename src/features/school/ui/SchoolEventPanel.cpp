/*
 * Draws a marker from its record and redraws everything but the portrait when the record changes.
 * draw is the single path for both: it drops the old art, countdown and wobble, then builds the
 * parts the state calls for. The portrait arrives through a load callback, and generation_ tells
 * that callback whether the marker still wants it. Countdown, touch area and wobble are set up
 * only in the open state, afresh on each redraw.
 */
#include "features/school/ui/SchoolEventPanel.h"

#include <cmath>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "display/texture/TextureManager.h"
#include "widgets/counters/UICountdown.h"

namespace vt {

namespace {
constexpr const char* HERO_ICONS = "art_assets/heroicons";
constexpr double PI = 3.14159265358979323846;
constexpr int32_t PORTRAIT_SIZE = 90;
}  // namespace

SchoolEventPanel::SchoolEventPanel(GpuContentDisplayBase* content) : c_(content) {}

// Defined here, where UICountdown is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
SchoolEventPanel::~SchoolEventPanel() = default;

// Changes the values it is given instead of deriving them from the frame alone, so frames must
// come in order from 0 with scale 1. Frames 0 to 3 grow the scale to 1 + 4 * 0.0325 = 1.13; frames
// 17 to 31 match no branch, which gives the rest before the next wobble.
void SchoolEventPanel::wobbleStep(int32_t frame, double& rotation, double& scale) {
    static const double turns[] = {-1, -2, -3, -4, -2, 0, 2, 6, 4, 2, 0};  // frames 5 to 15
    if (frame >= 0 && frame <= 3) scale += 0.0325;
    else if (frame == 4) scale = 1.13;
    else if (frame >= 5 && frame <= 15) rotation = turns[frame - 5];
    // Kept out of the chain above because these frames both turn and shrink: 1.13 falls to 1.0325
    // by frame 15, and frame 16 sets exactly 1.
    if (frame >= 13 && frame <= 15) scale -= 0.0325;
    if (frame == 16) rotation = 0, scale = 1;
}

void SchoolEventPanel::initData(const SchoolEventUiDataPtr& record, bool withPortrait) {
    record_ = record;
    draw();
    if (withPortrait) loadPortrait();
}

void SchoolEventPanel::refreshEvent(const SchoolEventUiDataPtr& record) {
    record_ = record;
    draw();
}

void SchoolEventPanel::clearPanel() {
    // Makes a portrait load still under way stale: its callback compares the number it captured
    // and gives up.
    ++generation_;
    dropDrawn();
    portrait_.reset();
}

void SchoolEventPanel::dropDrawn() {
    // Wobble and countdown go before the children, as the countdown works on the time_ text that
    // is about to be removed.
    stopWobble();
    countdown_.reset();
    removeChildren(0, -1, true);
    time_.reset();
    area_.reset();
    badge_.reset();
    bg_.reset();
}

void SchoolEventPanel::tint(gpu::Image& image) const {
    for (int i = 0; i < 4; ++i) image.setVertexColor(i, MISSED_TINT);
}

void SchoolEventPanel::draw() {
    // The portrait survives a redraw: it is taken off and put back (tinted when missed).
    auto portrait = portrait_;
    // Must precede dropDrawn, whose removeChildren would otherwise take the portrait along with
    // the rest.
    if (portrait) portrait->removeFromParent();
    dropDrawn();
    if (!record_ || !c_) return;
    const auto& r = *record_;
    const bool missed = r.state == SchoolEventUiData::SCHOOL_EVENT_MISSED;
    // The anchor is the origin, so the card spans x -77 to 77 and y -179 to 0.
    const double left = -LEFT, top = -HEIGHT;
    std::vector<gpu::ImagePtr> tinted;
    // Collects the images that turn grey when missed; the badge and the time text are added
    // without it and keep their colours.
    auto keep = [&](const gpu::ImagePtr& img) {
        if (img) tinted.push_back(img);
        return img;
    };
    bg_ = keep(addBottomChild(c_, {.texture = r.isSpecial ? "school_event_special_bg" : "school_event_bg", .x = left, .y = top}));
    keep(addBottomChild(c_, {.texture = "event_quality_" + std::to_string(r.quality + 1), .x = left, .y = top}));
    keep(addTopChild(c_, {.texture = r.isSpecial ? "btn_special_tips" : "btn_tips", .x = left + WIDTH - 40, .y = top - 10}));
    // Centres a row of stars 30 apart: three give (155 - 90) / 2 = 32 after truncation, so they
    // stand at 32, 62 and 92 from the left edge.
    const int32_t firstStar = static_cast<int32_t>((155 - 30 * r.star) / 2);
    for (int32_t i = 0; i < r.star; ++i)
        keep(addTopChild(c_, {.texture = "school_star", .x = left + firstStar + 30 * i, .y = top + 128}));
    if (portrait) {
        if (auto it = dynamicDict().find("heroicons"); it != dynamicDict().end()) it->second->addChild(portrait);
        if (missed) tint(*portrait);
        else portrait->setColor(0xFFFFFF);
    }
    for (const auto& img : tinted)
        if (missed) tint(*img);

    // The countdown stands at the anchor, under the card's foot, centred on the marker.
    time_ = addText({.text = "", .fontSize = 24, .color = ColorUtil::yellow(), .x = 0, .y = 0, .align = 1});
    switch (r.state) {
        case SchoolEventUiData::SCHOOL_EVENT_COMMON: {
            countdown_ = std::make_unique<UICountdown>(r.endTime, time_);
            countdown_->txtColor = ColorUtil::yellow();
            countdown_->isChangeTextColor = true;
            countdown_->cbCountDownEnd = Fn<void()>(this, &SchoolEventPanel::countdownEnded);
            countdown_->start();
            area_ = addDummy(c_, {.x = static_cast<int32_t>(left), .y = static_cast<int32_t>(top), .width = WIDTH,
                                  .height = HEIGHT, .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) { tap(); })});
            wobbleFrame_ = 0;
            // Two stages: a single delay, then a repeating tick. Both lambdas capture this, so the
            // handles are kept as members and let go in stopWobble.
            wobbleStart_ = GlobalTimer::instance().addOwnedDelayedCallback(
                TimerFn([this](const amf::Value&) {
                    wobbling_ = true;
                    wobbleTick_ = GlobalTimer::instance().addOwnedTimerCallback(
                        TimerFn([this](const amf::Value&) { wobbleFrame(); }), 1);
                }),
                WOBBLE_DELAY);
            break;
        }
        case SchoolEventUiData::SCHOOL_EVENT_COMPLETED:
            badge_ = addTopChild(c_, {.texture = "event_state_completed", .x = left + 17, .y = top + 50});
            break;
        // Takes the missed state and any other value not named above.
        default:
            time_->setColor(ColorUtil::red());
            time_->setText("00:00");
            badge_ = addTopChild(c_, {.texture = "event_state_miss", .x = left + 17, .y = top + 50});
            break;
    }
}

void SchoolEventPanel::loadPortrait() {
    if (!record_ || !record_->smallResID || record_->smallResID->empty()) return;
    const uint64_t gen = ++generation_;
    const std::string name = *record_->smallResID;
    // A weak reference, so a pending load does not keep a removed marker alive.
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    TextureManager::instance().loadTextures(HERO_ICONS, TextureLoadedFn([weak, gen, name](const TextureMapPtr& map) {
        auto self = std::static_pointer_cast<SchoolEventPanel>(weak.lock());
        if (!self || self->isDisposed() || gen != self->generation_ || !map) return;
        auto img = UIUtil::getAtlasImage(map, name);
        if (!img) return;  // no such portrait: the marker works without one
        // Centred on the anchor: 90 wide runs from -45 to 45, with the top at -179 + 30 = -149.
        img->setX(-PORTRAIT_SIZE / 2);
        img->setY(-HEIGHT + 30);
        img->setWidth(PORTRAIT_SIZE);
        img->setHeight(PORTRAIT_SIZE);
        img->setTouchable(false);
        self->portrait_ = img;
        if (auto it = self->dynamicDict().find("heroicons"); it != self->dynamicDict().end()) it->second->addChild(img);
        // draw ran before this image existed, so a missed marker has to tint it here.
        if (self->record_ && self->record_->state == SchoolEventUiData::SCHOOL_EVENT_MISSED) self->tint(*img);
    }), true);
}

void SchoolEventPanel::tap() {
    if (!record_ || record_->state != SchoolEventUiData::SCHOOL_EVENT_COMMON) return;
    if (onTap) onTap(*this);
}

void SchoolEventPanel::countdownEnded() {
    if (!record_ || record_->state != SchoolEventUiData::SCHOOL_EVENT_COMMON) return;
    if (time_) {
        time_->setColor(ColorUtil::red());
        time_->setText("00:00");
    }
    // Reported last, so a redraw made by the callback is not overwritten by the red text. The
    // record's state is left as it is.
    if (onCountdownEnd) onCountdownEnd(*this);
}

void SchoolEventPanel::wobbleFrame() {
    wobbleStep(wobbleFrame_, rotationDeg_, scale_);
    wobbleFrame_ = (wobbleFrame_ + 1) % WOBBLE_CYCLE;
    // Steps are kept in degrees and converted to radians here: the widest turn, 6 degrees, becomes
    // about 0.105.
    setRotation(rotationDeg_ * PI / 180);
    setScaleX(scale_);
    setScaleY(scale_);
}

void SchoolEventPanel::stopWobble() {
    wobbleStart_.reset();
    wobbleTick_.reset();
    wobbling_ = false;
    wobbleFrame_ = 0;
    // A redraw can fall in mid-wobble, and wobbleStep builds on these values, so they return to
    // upright and scale 1.
    rotationDeg_ = 0;
    scale_ = 1;
    setRotation(0);
    setScaleX(1);
    setScaleY(1);
}

}  // namespace vt
