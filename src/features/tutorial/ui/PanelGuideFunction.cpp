/*
 * Plays the show that announces a newly opened feature and reports its end to the caller.
 * setOpenInfo stores the request, and start runs at once or when the atlas arrives. The opening,
 * as a movie or as still pieces, leads to onOpened, which puts up the tap area; the tap then
 * starts a flight for a button or a fade for a building, stepped by a frame timer. Both paths
 * finish in reportEnd. The pieces of a stage hang on holder_, which is emptied between stages,
 * while obj_ outlives it and is carried from the opening into the flight.
 */
#include "features/tutorial/ui/PanelGuideFunction.h"

#include <algorithm>

#include "app/base/Constant.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "features/tutorial/GuideFeatureLink.h"
#include "features/tutorial/ui/GuideContent.h"

namespace vt {

GuideFunctionContent::GuideFunctionContent() {
    setTexturePath(GuideContent::TEXTURE_PATH);
    // Covers a show requested before the atlas was in; pending_ is false once it has started or
    // was hidden, so a late load then draws nothing.
    registerTextuerLoadedComplete(Fn<void()>([this] {
        if (pending_) start();
    }));
}

// Only stores the size: pieces already placed stay put, and the next stage to be built uses the
// new values.
void GuideFunctionContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// Splits on the two characters backslash and n, not on a real line break, hence the step of 2.
// "Arena\\nopen" written in source gives "Arena" and "open"; an empty text gives one empty line,
// so the result is never empty.
std::vector<std::string> GuideFunctionContent::lines(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = text.find("\\n", from)) != std::string::npos; from = at + 2) out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

// Here x and y are the picture's offset inside the object's sprite. A key without an entry gives
// none, and the show then runs with an empty sprite.
std::optional<GuideFunctionContent::Picture> GuideFunctionContent::button(int32_t key) {
    switch (key) {
        case 101: return Picture{"top_mall_icon", -5, 3};
        case 102: return Picture{"top_bonus_icon", -5, 3};
        case 103: return Picture{"top_rank_icon", -5, 3};
        case 104: return Picture{"top_event_cion", -5, 3};
        case 105: return Picture{"top_login_icon", -5, 3};
        case 106: return Picture{"top_fighting_icon", -5, 3};
        case 107: return Picture{"singbonus_icon", -5, 3};
        case 108: return Picture{"top_friend_icon", -5, 3};
        case 110: return Picture{"top_thefirst_icon", -5, 3};
        case 3: return Picture{"home_equip", 6, 20};
        case 4: return Picture{"home_trinket", 6, 20};
        case 5: return Picture{"home_rozivi", 6, 10};
        case 6: return Picture{"home_artifact", 6, 10};
        case 7:
        case 9: return Picture{"home_astrolabe", 6, 10};
        default: return std::nullopt;
    }
}

// Unlike in button(), x and y are not a picture offset but the building's point on a 720-high
// screen, which stepFade uses for the sparkle and the highlight; makeObject places the picture by
// a fixed offset.
std::optional<GuideFunctionContent::Picture> GuideFunctionContent::building(int32_t key) {
    switch (key) {
        case 201: return Picture{"home_arena", 502, 540};
        case 202: return Picture{"home_commonshop", 1030, 670};
        case 203: return Picture{"home_activitybattle", 582, 420};
        case 204: return Picture{"home_forest", 800, 540};
        case 205: return Picture{"home_guild", 285, 670};
        case 206: return Picture{"home_tower", 800, 670};
        case 207: return Picture{"home_lottery", 1030, 540};
        case 208: return Picture{"home_artifactinst", 912, 600};
        case 209: return Picture{"home_arena", 672, 530};
        case 210: return Picture{"home_resource_rob", 395, 600};
        case 211: return Picture{"home_memoirs", 505, 670};
        default: return std::nullopt;
    }
}

// Ends a stage's drawing but leaves obj_, movie_ and the timers alone, since onContinue still
// needs obj_ afterwards. Clearing waiting_ makes a further tap do nothing.
void GuideFunctionContent::emptyHolder() {
    if (opening_) opening_->removeFromParent();
    opening_.reset();
    if (holder_) holder_->removeFromParent();
    holder_.reset();
    backdrop_.reset();
    waiting_ = false;
}

// Only the drawing goes: a flight, a fade or an end report under way still comes, as its caller waits for it.
void GuideFunctionContent::hide() {
    // Without this, an atlas arriving after the hide would still start the show.
    pending_ = false;
    emptyHolder();
    if (movie_) movie_->removeFromParent();
    movie_.reset();
}

double GuideFunctionContent::backdropAlpha() const { return backdrop_ ? backdrop_->alpha() : 0; }

void GuideFunctionContent::setOpenInfo(const std::string& text, int32_t type, bool background, const amf::Value& param) {
    hide();
    // A new show replaces whatever the last one still had to do.
    loop_.reset();
    endReport_.reset();
    // Both counters go back to zero because a show cut short leaves them part way, and the next
    // flight or fade would begin in the middle.
    flightStep_ = fadeStep_ = 0;
    text_ = text;
    type_ = type;
    background_ = background;
    param_ = param;
    pending_ = true;
    // No atlas yet means no start here; the load callback set in the constructor does it while
    // pending_ stays true.
    if (mapPanelToAtlas()) start();
}

// Null when the texture gives no image, so callers test the result before adding it.
gpu::ImagePtr GuideFunctionContent::picture(const std::string& texture, double x, double y) {
    auto image = UIUtil::getImage(this, texture);
    if (!image) return nullptr;
    image->setX(x);
    image->setY(y);
    return image;
}

// Builds a fresh sprite for each show. The table is chosen by background_, not by the key's range,
// so the caller's flag and type have to agree.
void GuideFunctionContent::makeObject() {
    obj_ = gpu::Sprite::create();
    obj_->setTouchable(false);
    if (background_) {
        if (auto b = building(type_))
            if (auto image = picture(b->texture, -75, -60)) obj_->addChild(image);
        return;
    }
    auto b = button(type_);
    if (!b) return;
    if (type_ == 108) {
        // Added first, so that the table's picture lies on top of it. The pair is drawn at 0.6,
        // the same factor that start applies to this key's offsets.
        if (auto friends = picture("home_friends_icon", 15, 10)) obj_->addChild(friends);
        if (auto image = picture(b->texture, b->x, b->y)) obj_->addChild(image);
        obj_->setScaleX(0.6);
        obj_->setScaleY(0.6);
        return;
    }
    if (auto image = picture(b->texture, b->x, b->y)) obj_->addChild(image);
}

void GuideFunctionContent::start() {
    // Cleared first, so one request starts one show.
    pending_ = false;
    auto& link = GuideFeatureLink::get();
    // A button shows under the announcement; a building only once it is announced.
    if (!background_) {
        link.setBtnVisible(type_, true);
        link.refreshBtn();
    }
    holder_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(holder_);
    makeObject();
    // Where the flight begins, set for the movie path too. On a 1280 by 720 screen a button starts
    // at (576, 196), key 108 at (601.6, 261.6), and a building stands at (640, 256).
    from_ = type_ == 108 ? gpu::Point{double(int32_t(w_ / 2)) - 64 * 0.6, double(int32_t(h_ / 2)) - 164 * 0.6}
                         : gpu::Point{double(int32_t(w_ / 2)) - 64, double(int32_t(h_ / 2)) - 164};
    if (background_) from_ = {double(int32_t(w_ / 2)), double(int32_t(h_ / 2)) - 104};
    const auto all = lines(text_);
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(OPEN_MOVIE)) {
        playOpening(info, all);
        return;
    }
    // Without the movie the pieces stand where the movie leaves them, and the tap counts at once.
    backdrop_ = holder_->addBottomChild(this, {.texture = "black_grid9", .width = w_, .height = h_, .alpha = BACKDROP_ALPHA});
    GuideContent::darkened(backdrop_);
    for (size_t i = 0; i < all.size(); ++i) {
        auto t = holder_->addText({.text = all[i], .fontSize = 20, .color = ColorUtil::gray()});
        // A skipped line still uses up its row, as the height comes from the index: on a 720-high
        // screen the rows stand at 320, 346, 372.
        if (!t) continue;
        t->setX(static_cast<int32_t>(w_ / 2) - static_cast<int32_t>(t->width() / 2));
        t->setY(static_cast<int32_t>(h_ / 2) - 40 + static_cast<double>(i) * 26);
    }
    obj_->setX(from_.x);
    obj_->setY(from_.y);
    holder_->panelTopLayer()->addChild(obj_);
    holder_->addTopChild(this, {.texture = continuePicture(), .x = w_ / 2 - 90, .y = h_ / 2 + 120});
    onOpened();
}

std::string GuideFunctionContent::continuePicture() { return std::string("click_continue_") + Constant::CLIENT_CURRENT_LANGUAGE; }

// Fills the movie's layers with this show's pictures and text; a layer the movie lacks is passed
// over. Needs makeObject to have run, since obj_ is hung on a layer here.
void GuideFunctionContent::playOpening(const InfoMultiLayerMcPtr& info, const std::vector<std::string>& all) {
    auto mc = MultiLayerMc::createFromXmlInfo(info, mapPanelToAtlas());
    mc->keepOnEnd = true;
    mc->setTouchable(false);
    // The movie stands at the screen's centre: the dark layer covers the screen around it.
    if (auto slot = mc->swapLayer(LAYER_BACKDROP, "black_grid9", false))
        if (auto dark = picture("black_grid9", -int32_t(w_ / 2), -int32_t(h_ / 2))) {
            dark->setWidth(w_);
            dark->setHeight(h_);
            dark->setAlpha(BACKDROP_ALPHA);
            GuideContent::darkened(dark);
            slot->addChild(dark);
        }
    if (auto slot = mc->swapLayer(LAYER_CONTINUE, "click_continue", false))
        if (auto prompt = picture(continuePicture(), 0, 0)) slot->addChild(prompt);
    if (auto slot = mc->swapLayer(LAYER_TEXT, "Dummy", false))
        for (size_t i = 0; i < all.size(); ++i) {
            auto t = UITextField::create();
            t->setFontSize(20);
            t->setColor(ColorUtil::gray());
            t->setText(all[i]);
            t->setX(-static_cast<int32_t>(t->width() / 2));
            t->setY(static_cast<double>(i) * 26);
            slot->addChild(t);
        }
    if (auto slot = mc->swapLayer(LAYER_OBJECT, "Dummy", false)) {
        // A button stands centred on its layer; a building's picture is placed by its own offset already.
        if (!background_) {
            obj_->setX(-static_cast<int32_t>(obj_->width() / 2));
            obj_->setY(-static_cast<int32_t>(obj_->height() / 2));
        }
        slot->addChild(obj_);
    }
    mc->setX(static_cast<int32_t>(w_ / 2));
    mc->setY(static_cast<int32_t>(h_ / 2));
    // Held on its last frame; only then does a tap continue.
    mc->cbFinished(MultiLayerMc::FinishFn([this](MultiLayerMc*, const amf::Value&) { onOpened(); }));
    // Kept so that emptyHolder can take the movie down along with the holder.
    opening_ = mc;
    holder_->panelTopLayer()->addChild(mc);
}

void GuideFunctionContent::onOpened() {
    // No holder means the show was hidden meanwhile; waiting_ already set means the tap area is
    // up, and a second one would lie over it.
    if (!holder_ || waiting_) return;
    GuideContent::unseen(holder_->addDummy(
        this, {.width = w_, .height = h_,
               .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) { onContinue(); })}));
    waiting_ = true;
}

// On a 720-high screen key 108 goes to (25, 499) and a key up to 100 to (540, 245). At a height of
// 800 the latter becomes 800 - 475 - 40 = 285, keeping its distance from the middle of the screen.
gpu::Point GuideFunctionContent::flightTarget() const {
    if (type_ == 108) return {25, h_ - 221};
    if (type_ > 100) {
        if (auto p = GuideFeatureLink::get().homePoint(type_)) return {p->first, p->second + 50};
        return from_;  // a top-bar button the home screen does not place: it vanishes where it stands
    }
    return {540, h_ - 475 - (h_ - 720) / 2};
}

void GuideFunctionContent::onContinue() {
    // Only the first tap counts: emptyHolder clears waiting_, and nothing sets it again before the
    // next show opens.
    if (!holder_ || !waiting_) return;
    auto keep = holder_;  // the tap's own area goes with it
    emptyHolder();
    holder_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(holder_);
    // The dark layer is drawn anew at full strength because the old one went with the text and the
    // prompt; the steps below lighten it.
    backdrop_ = holder_->addBottomChild(this, {.texture = "black_grid9", .width = w_, .height = h_, .alpha = BACKDROP_ALPHA});
    GuideContent::darkened(backdrop_);
    auto e = std::make_shared<GlobalTimerStruct>();
    // Counted in frames rather than real time, one step per frame, until the step function resets
    // loop_.
    e->byRealTime = false;
    e->bLoop = true;
    e->frameInterval = 1;
    if (background_) {
        fadeStep_ = 0;
        loop_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &GuideFunctionContent::stepFade), e);
        return;
    }
    to_ = flightTarget();
    flightStep_ = 0;
    if (obj_) {
        // Until now the object may hang on the movie's layer with coordinates relative to it, so
        // it is taken off and placed in screen coordinates before it flies.
        obj_->removeFromParent();
        obj_->setX(from_.x);
        obj_->setY(from_.y);
        holder_->panelTopLayer()->addChild(obj_);
    }
    loop_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &GuideFunctionContent::stepFlight), e);
}

// Each step sets the position from the start point and the table's factor, not from the last
// position, so no error builds up. Flying from x 576 to 540, a factor of 0.5 gives 558.
void GuideFunctionContent::stepFlight() {
    ++flightStep_;
    // Step 1 reads entry 0; the clamp keeps the index within the table.
    const double f = EASE[static_cast<size_t>(std::min<int32_t>(flightStep_, EASE.size()) - 1)];
    if (obj_) {
        obj_->setX(from_.x + (to_.x - from_.x) * f);
        obj_->setY(from_.y + (to_.y - from_.y) * f);
    }
    if (backdrop_) backdrop_->setAlpha(std::max(0.0, BACKDROP_ALPHA - FADE_STEP * flightStep_));
    if (flightStep_ < static_cast<int32_t>(EASE.size())) return;
    loop_.reset();
    flightStep_ = 0;
    // The burst where the button landed; the end is reported when it has played.
    const double objW = obj_ ? obj_->width() : 0, objH = obj_ ? obj_->height() : 0;
    // With the target (540, 245) a home-screen button bursts at (640, 345). For a larger key the
    // object's size counts: target (25, 499) and a size of 80 by 90 give (15, 544).
    const gpu::Point at = type_ < 100 ? gpu::Point{to_.x + 100, to_.y + 100}
                                      : gpu::Point{to_.x + int32_t(objW / 2) - 50, to_.y + int32_t(objH / 2)};
    emptyHolder();
    auto info = UIXmlInfoManager::instance().readCommonInfoMulti(BURST_MOVIE);
    // With no movie to wait for, the end is reported right away, or the caller would wait forever.
    if (!info) {
        reportEnd();
        return;
    }
    auto mc = MultiLayerMc::createFromXmlInfo(info, mapPanelToAtlas());
    mc->setX(at.x);
    mc->setY(at.y);
    mc->cbFinished(MultiLayerMc::FinishFn([this](MultiLayerMc*, const amf::Value&) { onBurstEnd(); }));
    movie_ = mc;
    // Hung on the content's own layer, since the holder was just removed.
    panelTopLayer()->addChild(mc);
}

// A frame later: the movie is still in its own step when it reports, and the caller as a rule hides the show.
void GuideFunctionContent::onBurstEnd() {
    endReport_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([this](const amf::Value&) {
                                                                     if (movie_) movie_->removeFromParent();
                                                                     movie_.reset();
                                                                     reportEnd();
                                                                 }),
                                                                 1);
}

// The building's counterpart of the flight: the dark layer fades, then the building is revealed,
// the highlight's point is filled in and the sparkle plays.
void GuideFunctionContent::stepFade() {
    ++fadeStep_;
    // The last frame forces zero, whatever the steps have left, so no trace of the dark layer
    // remains.
    if (backdrop_) backdrop_->setAlpha(fadeStep_ >= FADE_FRAMES ? 0 : std::max(0.0, BACKDROP_ALPHA - FADE_STEP * fadeStep_));
    if (fadeStep_ < FADE_FRAMES) return;
    loop_.reset();
    fadeStep_ = 0;
    auto& link = GuideFeatureLink::get();
    link.setBtnVisible(type_, true);
    link.refreshBtn();
    emptyHolder();
    const auto b = building(type_);
    // Half the height beyond 720 is added to the design point: at 800 it is 40, so y 540 becomes
    // 580. A key without an entry falls back to the middle of the screen.
    const double d = double(int32_t((h_ - 720) / 2));
    const gpu::Point point = b ? gpu::Point{b->x, b->y + d} : gpu::Point{w_ / 2, h_ / 2};
    if (param_.isObject()) {
        // The highlight's circle is centred on the building as the town draws it, else on its design point.
        gpu::Point mark{point.x - 95, point.y - 95};
        // The mark's point is the top left of its circle, so the centre is moved back by 80: a
        // building drawn at (600, 500) gives (520, 420). Without a drawn centre, the design point
        // (502, 540) gives (407, 445).
        if (auto c = link.homeCentre(type_)) mark = {c->first - GuideContent::MARK_CENTRE, c->second - GuideContent::MARK_CENTRE};
        param_.asObject()->set("x", amf::Value(static_cast<int32_t>(mark.x)));
        param_.asObject()->set("y", amf::Value(static_cast<int32_t>(mark.y)));
    }
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(SPARKLE_MOVIE)) {
        auto mc = MultiLayerMc::createFromXmlInfo(info, mapPanelToAtlas());
        mc->autoRemove = true;
        // The light dots are drawn at twice their pictures' size, each on its layer's motion.
        for (size_t i = 0; i < SPARKLE_DOTS; ++i)
            if (auto slot = mc->swapLayer(i, SPARKLE_SYMBOL, true); slot && slot->numChildren() > 0) {
                slot->getChildAt(0)->setScaleX(2);
                slot->getChildAt(0)->setScaleY(2);
            }
        mc->setX(point.x - 113);
        mc->setY(point.y - 67);
        movie_ = mc;
        panelTopLayer()->addChild(mc);
    }
    // The end comes after a fixed number of frames, not when the sparkle finishes, so it is
    // reported even if there is no sparkle movie.
    endReport_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([this](const amf::Value&) { reportEnd(); }),
                                                                 SPARKLE_END_FRAMES);
}

void GuideFunctionContent::reportEnd() {
    // Called through a local copy, so the callback may replace or clear finished_ while it runs;
    // with none set, nothing happens.
    if (auto fn = finished_) fn();
}

PanelGuideFunction::PanelGuideFunction() : content_(std::make_shared<GuideFunctionContent>()) { setContent(content_); }

void PanelGuideFunction::setSize(double w, double h) {
    // The content keeps its own size and places everything by it, so it has to be told as well.
    GpuDisplayBase::setSize(w, h);
    content_->setSize(w, h);
}

}  // namespace vt
