/*
 * Runs the star-up sub-screen, its fragment exchange overlay and the two screens that show a skill
 * gained. setStarUpNextData() is the main entry: it redraws the growth rows, the fragment bar and
 * the cost from the shared hero_ and the preview, while heroStarUpMax() swaps all of that for a
 * notice. Button touches change no hero data; they raise events through the frame's panel, and
 * results come back through the refresh and set methods. The ring's pictures load later, so the
 * code has to work before and after onPanelArt().
 */
#include "features/hero/ui/HeroStarUpContent.h"

#include "display/anim/UIGpuAnimationNew.h"
#include "display/anim/UIMotion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/text/StringTableManager.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/anim/UIMotion.h"
#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "display/texture/TextureManager.h"
#include "features/hero/HeroModule.h"
#include "features/hero/ui/PanelHero.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/WidgetTint.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {
constexpr int32_t BG_W = 587, BG_H = 575;
// The three growth rows stand at y 110, 156 and 202.
constexpr int32_t CUR_X = 200, NEXT_X = 420, ROW_Y = 110, ROW_DY = 46;
constexpr double BAR_X = 250, BAR_Y = 352, BAR_W = 280, BAR_H = 24;
constexpr double RING_X = 110, RING_Y = 360, RING_R = 46;
// Both arrays run parallel to GROWTHS: entry i names the row whose value is read with GROWTHS[i].
// A change of order must be made in all three.
const char* const ICONS[3] = {"attack_icon", "defence_icon", "hp_icon"};
const char* const LABELS[3] = {"UI_PROP_ATTACK_GROWUP", "UI_PROP_ARMOR_GROWUP", "UI_PROP_HP_MAX_GROWUP"};
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// A growth value shown: present and above 0.
std::optional<double> growth(const HeroUiData* h, int32_t id) {
    if (!h) return std::nullopt;
    auto it = h->growupAttributes.find(std::to_string(id));
    // Written as a negated comparison so that NaN is refused as well; isfinite() then refuses
    // infinity.
    if (it == h->growupAttributes.end() || !(it->second > 0) || !std::isfinite(it->second)) return std::nullopt;
    return it->second;
}
}  // namespace

// build() runs after make_shared and not in the constructor, because it takes a weak reference to
// the finished object through shared().
std::shared_ptr<HeroStarUpContent> HeroStarUpContent::create(HeroContent* frame) {
    auto c = std::make_shared<HeroStarUpContent>(frame);
    c->build();
    return c;
}

// 30 of 80 fragments give 0.375, and 100 of 80 stay at 1. With nothing needed the division is
// avoided: the bar is full if any fragment is owned, else empty.
double HeroStarUpContent::fillOf(int32_t owned, int32_t needed) {
    if (needed <= 0) return owned > 0 ? 1 : 0;
    return std::clamp(double(owned) / double(needed), 0.0, 1.0);
}

// One decimal, so 12.34 gives "+12.3". The cap at 9e15 keeps the text well within the 48 bytes.
std::string HeroStarUpContent::growthText(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "+%.1f", std::min(v, 9e15));
    return buf;
}

void HeroStarUpContent::build() {
    addCommonBg(frame_, {.width = BG_W, .height = BG_H});
    // Everything of the normal state hangs under common_, so that the switch to the maximum notice
    // is one removal and one addition.
    common_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(common_);
    common_->addText({.text = text("UI_HERO_CUR_STAR_UP_TXT"), .fontSize = 22, .x = CUR_X, .y = 40, .align = 1});
    common_->addText({.text = text("UI_HERO_NEXT_STRENGTHEN_LEVEL"), .fontSize = 22, .color = ColorUtil::pureYellow(),
                      .x = NEXT_X, .y = 40, .align = 1});
    // Each heading's star icon belongs to the screen, with or without a next grade to preview.
    for (const int32_t x : {CUR_X, NEXT_X}) common_->addTopChild(frame_, {.texture = "small_star", .x = double(x - 30), .y = 72});
    for (int i = 0; i < 3; ++i) {
        const int32_t y = ROW_Y + ROW_DY * i;
        common_->addTopChild(frame_, {.texture = ICONS[i], .x = 30, .y = double(y)});
        common_->addText({.text = text(LABELS[i]), .fontSize = 20, .color = ColorUtil::yellow(), .x = 70, .y = y + 6});
    }
    // The ring's pictures arrive with the sub-screen's folder; their holder keeps their place among the layers.
    ring_ = std::make_shared<GpuLayerDisplayBase>();
    common_->addChild(ring_);
    common_->addTopChild(frame_, {.texture = "fragment_icon", .x = BAR_X - 36, .y = BAR_Y - 6});
    common_->addBottomChild(frame_, {.texture = "white_grid9", .x = BAR_X, .y = BAR_Y, .width = BAR_W, .height = BAR_H, .alpha = 0.4});
    bar_ = common_->addBottomChild(frame_, {.texture = "progress_line_grid9", .x = BAR_X, .y = BAR_Y, .width = BAR_W, .height = BAR_H});
    fragmentLabel_ = common_->addNumber({.text = "", .fontSize = 20, .x = int32_t(BAR_X + BAR_W / 2), .y = int32_t(BAR_Y + 2), .align = 1});
    button_ = std::dynamic_pointer_cast<UISimpleButton>(
        common_->addButton(frame_, {.text = text("UI_HERO_STAR_UP_BTN_TXT"), .x = BG_W / 2 - 90, .y = BG_H - 110, .width = 180}));
    if (button_) button_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onStarUp(); }));
    common_->addTopChild(frame_, {.texture = "money_icon", .x = 230, .y = 424});
    costText_ = common_->addNumber({.text = "0", .fontSize = 20, .x = 270, .y = 430});
    // The entry to the exchange is only built here. It joins common_ later, in setStarUpNextData()
    // or onPanelArt(), and only for an owned hero.
    entry_ = std::make_shared<GpuLayerDisplayBase>();
    entry_->addDummy(frame_, {.x = 0, .y = 0, .width = 64, .height = 64,
                              .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) { openTransform(); })});
    entry_->setX(BAR_X + BAR_W + 12);
    entry_->setY(BAR_Y - 20);
    // Holds just what depends on the hero and the preview, so a redraw can empty it without
    // touching the fixed labels.
    dynamic_ = std::make_shared<GpuLayerDisplayBase>();
    common_->addChild(dynamic_);
    // Stays out of the display until heroStarUpMax() puts it in the place of common_.
    max_ = std::make_shared<GpuLayerDisplayBase>();
    max_->addTopChild(frame_, {.texture = "fx_bg", .x = BG_W / 2.0 - 200, .y = BG_H / 2.0 - 40});
    max_->addText({.text = text("UI_HERO_STAR_UP_MAX_TXT"), .fontSize = 24, .color = ColorUtil::tips(), .x = BG_W / 2,
                   .y = BG_H / 2 - 12, .align = 1});

    // The overlay stands on the animation layer in a holder of its own, so its backdrop covers the sub-screen.
    auto holder = gpu::Sprite::create();
    aniLayer()->addChild(holder);
    backdrop_ = std::make_shared<GpuLayerDisplayBase>();
    if (auto black = backdrop_->addBottomChild(frame_, {.texture = "white_grid9", .width = 1280, .height = 720, .alpha = 0.7}))
        tintQuad(*black, 0x000000);
    // The sub-screen's origin lies at RIGHT_X, RIGHT_Y, so the backdrop is moved back by that much
    // to start at the screen's corner.
    backdrop_->setX(-HeroContent::RIGHT_X);
    backdrop_->setY(-HeroContent::RIGHT_Y);
    holder->addChild(backdrop_);
    overlay_ = std::make_shared<GpuLayerDisplayBase>();
    overlay_->addUIGrid9(frame_, {.texture = "blue_bevel_grid9_0", .width = 480, .height = 340});
    overlay_->addText({.text = text("UI_HERO_CUR_COMMON_FRAGMENT_TXT"), .fontSize = 22, .color = ColorUtil::yellow(), .x = 40, .y = 30});
    overlay_->addTopChild(frame_, {.texture = "lvup_arrow", .x = 220, .y = 130});
    auto button = [&](const char* key, int32_t x, bool ten) {
        if (auto b = std::dynamic_pointer_cast<UISimpleButton>(overlay_->addButton(frame_, {.text = text(key), .x = x, .y = 240, .width = 170})))
            b->registerClickBtnCallback(ButtonFn([this, ten](const amf::Value&) { onTransform(ten); }));
    };
    button("UI_HERO_CUR_COMMON_FRAGMENT_TRANSFORM_TEN_TXT", 40, true);
    button("UI_HERO_CUR_COMMON_FRAGMENT_TRANSFORM_ONE_TXT", 270, false);
    if (auto close = std::dynamic_pointer_cast<UISimpleButton>(
            overlay_->addGraphicalButton(frame_, {.icon = "btn_cancel_icon", .x = 420, .y = -30})))
        close->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { slideTransformOut(); }));
    overlayDynamic_ = std::make_shared<GpuLayerDisplayBase>();
    overlay_->addChild(overlayDynamic_);
    overlay_->setX(50);
    overlay_->setY(100);
    // The slide motions move this holder, not the overlay, whose own offset of 50, 100 therefore
    // stays as set.
    overlayHolder_ = gpu::Sprite::create();
    overlayHolder_->addChild(overlay_);
    holder->addChild(overlayHolder_);
    backdrop_->setVisible(false);
    overlay_->setVisible(false);

    // The textures may arrive after the sub-screen is gone. The callback holds only a weak
    // pointer, so it neither keeps the object alive nor touches it once it is destroyed or
    // disposed.
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    TextureManager::instance().loadTextures(FOLDER, TextureLoadedFn([weak](const TextureMapPtr& map) {
        auto self = std::static_pointer_cast<HeroStarUpContent>(weak.lock());
        if (self && !self->isDisposed()) self->onPanelArt(map);
    }), true);
}

// Acts on the first map it gets and ignores later ones; otherwise a second delivery would add the
// ring and its stars twice.
void HeroStarUpContent::onPanelArt(const TextureMapPtr& map) {
    if (pictures_ || !map) return;
    pictures_ = map;
    auto picture = [&](const char* name, double x, double y, const gpu::SpritePtr& layer, bool under = false) -> gpu::ImagePtr {
        auto it = map->find(name);
        auto tex = it == map->end() ? nullptr : TextureManager::instance().getTexture(it->second, name);
        // A name missing from the map, or one without a texture, yields null instead of an image,
        // and callers must allow for that.
        if (!tex) return nullptr;
        auto img = gpu::Image::create(tex);
        img->setName(name);
        img->setX(x);
        img->setY(y);
        img->setTouchable(false);
        if (under) layer->addChildAt(img, 0);
        else layer->addChild(img);
        return img;
    };
    picture("star_up_bg", RING_X - 70, RING_Y - 70, ring_->panelTopLayer());
    // Six stars in a ring from the top, clockwise, and the seventh in the middle.
    for (int i = 0; i < STARS; ++i) {
        double x = RING_X, y = RING_Y;
        if (i < 6) {
            // Steps of 60 degrees from -90; y grows downward, so rising angles run clockwise. Star
            // 0 is centred at (110, 314), star 1 at about (149.8, 337) and star 3 at (110, 406).
            // The 12 taken off below turns the centre into the picture's corner.
            const double a = -M_PI / 2 + M_PI / 3 * i;
            x += RING_R * std::cos(a);
            y += RING_R * std::sin(a);
        }
        // A null picture is stored too, so that the index in stars_ remains the star's number for
        // showStars().
        stars_.push_back(picture("star", x - 12, y - 12, ring_->panelTopLayer()));
    }
    // Under its touch area, so the tap still reaches it; shown with it only for an owned hero.
    picture("common_fragment_btn", 0, 0, entry_->panelTopLayer(), true);
    // The hero may have been set before the pictures came, so the entry and the lit stars are
    // brought up to date here.
    if (hero_ && !hero_->isFragment && !transformEntryShown()) common_->addChild(entry_);
    showStars();
}

// Star i is lit when the hero has more than i stars: with 3 stars, indices 0, 1 and 2 show.
// Without a hero all are dark.
void HeroStarUpContent::showStars() {
    for (int i = 0; i < int(stars_.size()); ++i)
        if (stars_[size_t(i)]) stars_[size_t(i)]->setVisible(hero_ && hero_->star > i);
}

void HeroStarUpContent::clearPanel() { TextureManager::instance().clearPath(FOLDER); }

// Only the backdrop follows the screen size. It was drawn at 1280 by 720, so a width of 1600 gives
// a scale of 1.25.
void HeroStarUpContent::setSize(double w, double h) {
    for (auto* layer : {backdrop_.get()}) {
        layer->setScaleX(w / 1280);
        layer->setScaleY(h / 720);
    }
}

bool HeroStarUpContent::transformShown() const { return overlay_ && overlay_->visible(); }
// No flag is kept; the answer is read from the parent of the entry's top layer. No parent, or the
// entry itself, means it is not placed in another container.
bool HeroStarUpContent::transformEntryShown() const {
    auto* holder = entry_ ? entry_->panelTopLayer()->parent() : nullptr;
    return holder != nullptr && holder != entry_.get();
}

int32_t HeroStarUpContent::starsShown() const {
    return int32_t(std::count_if(stars_.begin(), stars_.end(), [](const auto& s) { return s && s->visible(); }));
}

void HeroStarUpContent::raise(const char* type) {
    if (frame_ && frame_->panel()) frame_->panel()->invokeCallback(std::make_shared<HeroEvent>(type, hero_));
}

// The preview is stored before the checks, so refreshHero() can draw it again later. The call also
// closes the exchange overlay and brings the normal state back from the maximum notice. With no
// preview or no hero, the part that changes is left empty.
void HeroStarUpContent::setStarUpNextData(const StarUpUiDataPtr& data) {
    preview_ = data;
    closeTransform();
    if (maxShown_) {
        removeChild(max_);
        addChild(common_);
        maxShown_ = false;
    }
    dynamic_->removeChildren();
    if (!data || !hero_) return;
    // Taken out before it is perhaps added again, so that it is never added twice and vanishes
    // when the hero is only a fragment.
    if (transformEntryShown()) common_->removeChild(entry_);
    if (!hero_->isFragment) common_->addChild(entry_);
    current_.clear();
    next_.clear();
    for (int i = 0; i < 3; ++i) {
        const auto v = growth(hero_.get(), GROWTHS[i]);
        // A missing value still stores an empty text, which keeps index i equal to the row number.
        current_.push_back(v ? growthText(*v) : "");
        if (v)
            dynamic_->addNumber({.text = current_.back(), .fontSize = 22, .color = ColorUtil::tips(), .x = CUR_X,
                                 .y = ROW_Y + ROW_DY * i + 6, .align = 1});
    }
    if (const auto& n = data->nextHero) {
        for (int i = 0; i < 3; ++i) {
            const auto nv = growth(n.get(), GROWTHS[i]);
            // The right column shows the gain, not the new value: 12.5 now and 14.0 next gives
            // "+1.5". A growth the hero lacks now counts as 0.
            next_.push_back(nv ? growthText(*nv - growth(hero_.get(), GROWTHS[i]).value_or(0)) : "");
            if (nv)
                dynamic_->addNumber({.text = next_.back(), .fontSize = 22, .color = ColorUtil::green(), .x = NEXT_X,
                                     .y = ROW_Y + ROW_DY * i + 6, .align = 1});
        }
        dynamic_->addNumber({.text = std::to_string(n->star), .fontSize = 22, .color = ColorUtil::green(), .x = NEXT_X, .y = 76});
    }
    skill_.clear();
    if (data->skillAry && !data->skillAry->empty() && data->skillAry->front()) {
        // skill_ keeps the plain sentence, while the text drawn below carries the colour markup
        // around the skill's name.
        skill_ = data->tipsStr + "：" + data->skillAry->front()->name;
        if (auto band = dynamic_->addBottomChild(frame_, {.texture = "white_grid9", .x = 30, .y = 262, .width = BG_W - 60,
                                                          .height = 36, .alpha = 0.3}))
            tintQuad(*band, 0x60FF60);
        dynamic_->addText({.text = data->tipsStr + "：<green>" + data->skillAry->front()->name + "</green>", .fontSize = 20,
                           .x = BG_W / 2, .y = 270, .align = 1});
    }
    dynamic_->addNumber({.text = std::to_string(hero_->star), .fontSize = 22, .x = CUR_X, .y = 76});
    refreshFragment(hero_->curFragment, hero_->maxFragment);
    setStarupNeedMoney(hero_->starUpNeedMoney);
    showStars();
}

// The cost is checked again in any case. The preview is not redrawn at the maximum, because
// setStarUpNextData() would take the notice down.
void HeroStarUpContent::refreshHero() {
    evaluateCost();
    if (preview_ && !maxShown_) setStarUpNextData(preview_);
}

void HeroStarUpContent::setStarupNeedMoney(int32_t money) {
    cost_ = money;
    evaluateCost();
}

// Compares the cost with the money of the top panel and only colours the number; the button stays
// as it is. Without a PanelTop the cost is never counted as short and stays white.
void HeroStarUpContent::evaluateCost() {
    auto* top = dynamic_cast<PanelTop*>(frame_ ? frame_->topPanel() : nullptr);
    costShort_ = top && top->money() < cost_;
    if (costText_) {
        costText_->setText(std::to_string(cost_));
        costText_->setColor(costShort_ ? ColorUtil::red() : ColorUtil::white());
    }
}

// Writes the counts into the hero record, which is shared with its other holders and which
// onStarUp() reads to choose its event. This also enables the button again after heroStarUpMax()
// disabled it.
void HeroStarUpContent::refreshFragment(int32_t owned, int32_t needed) {
    if (!hero_) return;
    hero_->curFragment = owned;
    hero_->maxFragment = needed;
    fill_ = fillOf(owned, needed);
    if (bar_) {
        // 30 of 80 gives 280 * 0.375 = 105. The width never falls below 1, and an empty bar is
        // hidden instead.
        bar_->setWidth(std::max(1.0, BAR_W * fill_));
        bar_->setVisible(fill_ > 0);
    }
    fragmentText_ = std::to_string(owned) + "/" + std::to_string(needed);
    if (fragmentLabel_) fragmentLabel_->setText(fragmentText_);
    if (button_) button_->setEnabled(true);
}

// Refills the overlay with the owned count and, left and right of the arrow, the common fragment
// and what it turns into. Either card may be null and is then left out.
void HeroStarUpContent::setFragmentTransformData(int32_t owned, const RewardUiDataPtr& common, const RewardUiDataPtr& target) {
    overlayDynamic_->removeChildren();
    transformFilled_ = true;
    transformCount_ = std::to_string(owned);
    countText_ = overlayDynamic_->addText({.text = transformCount_, .fontSize = 28, .color = ColorUtil::tips(), .x = 300, .y = 28});
    auto place = [&](const RewardUiDataPtr& r, double x) {
        if (!r) return;
        auto card = ShareSmallUICard::create();
        card->initNumRewardUiData(r, frame_);
        card->setX(x);
        card->setY(100);
        overlayDynamic_->addChild(card);
    };
    place(common, 70);
    if (target) {
        // Works on a copy, since the card must show an amount of 1 while the caller's record keeps
        // its own amounts.
        auto t = std::make_shared<RewardUiData>(*target);
        t->designAmount = t->curAmount = 1;
        place(t, 300);
    }
}

void HeroStarUpContent::refreshFragmentTransformNum(int32_t owned) {
    // Until setFragmentTransformData() has run once there is no count text to change, and the
    // number is dropped.
    if (!transformFilled_) return;
    transformCount_ = std::to_string(owned);
    if (countText_) countText_->setText(transformCount_);
}

// The button and the overlay are dealt with before the early return, so a repeated call still
// closes an open overlay. maxShown_ guards the swap against being done twice.
void HeroStarUpContent::heroStarUpMax() {
    if (button_) button_->setEnabled(false);
    closeTransform();
    if (maxShown_) return;
    removeChild(common_);
    addChild(max_);
    maxShown_ = true;
}

bool HeroStarUpContent::starUpBtnEnabled() const { return button_ && button_->enabled() && !maxShown_; }

void HeroStarUpContent::guideHeroStarUp() {
    if (starUpBtnEnabled()) onStarUp();
}

// Three cases, tested in this order. A fragment hero with 80 of 80 asks to be changed into a hero;
// 30 of 80 raises the fragment event for either kind of hero; an owned hero with 80 of 80 asks for
// the star-up.
void HeroStarUpContent::onStarUp() {
    if (!hero_ || !starUpBtnEnabled()) return;
    if (hero_->isFragment && hero_->curFragment >= hero_->maxFragment) {
        if (frame_ && frame_->panel())
            frame_->panel()->invokeCallback(std::make_shared<HeroFragmentEvent>(HeroModule::EVENT_PANEL_HERO_CHANGE_FRAGMENT_TO_HERO_CLICK, hero_));
    } else if (hero_->curFragment < hero_->maxFragment) {
        raise(HeroModule::EVENT_PANEL_HERO_CONFRIM_STAR_UP_FRAGMENT_CLICK);
    } else {
        raise(HeroModule::EVENT_PANEL_HERO_CONFRIM_STAR_UP_CLICK);
    }
}

// Only an owned hero below the maximum can exchange. The overlay is made visible before the slide
// starts, and the event goes out last.
void HeroStarUpContent::openTransform() {
    if (!hero_ || hero_->isFragment || maxShown_) return;
    backdrop_->setVisible(true);
    overlay_->setVisible(true);
    slideTransform("right_fade_in", [] {});
    raise(HeroModule::EVENT_PANEL_HERO_STAR_UP_TRANSFORM_BTN_CLICK);
}

void HeroStarUpContent::slideTransform(const char* motion, std::function<void()> done) {
    // Both directions move the same holder, so a slide still running is stopped before the next
    // one begins.
    stopTransformSlide();
    // Rewound at the end, so the holder stands at its place again.
    transformSlide_ = UIMotion::play(frame_, motion, overlayHolder_, 503, 486, [this, done = std::move(done)] {
        // Cleared before done() runs, because closeTransform() as the done step stops whatever
        // transformSlide_ still holds.
        transformSlide_.reset();
        done();
    }, true);
}

void HeroStarUpContent::stopTransformSlide() { UIMotion::quiet(transformSlide_); }

// The slide's end callback captures this, so the motion has to be stopped here as well as in
// dispose().
HeroStarUpContent::~HeroStarUpContent() { stopTransformSlide(); }

void HeroStarUpContent::dispose() {
    stopTransformSlide();
    GpuLayerDisplayBase::dispose();
}

// The overlay remains visible while it slides; closeTransform() hides it when the motion ends. A
// call with the overlay already hidden does nothing.
void HeroStarUpContent::slideTransformOut() {
    if (!transformShown()) return;
    slideTransform("right_fade_out", [this] { closeTransform(); });
}

// Hides the overlay at once, without a motion. It also serves a change of preview and the step to
// the maximum, when a slide may still be running.
void HeroStarUpContent::closeTransform() {
    stopTransformSlide();
    if (backdrop_) backdrop_->setVisible(false);
    if (overlay_) overlay_->setVisible(false);
}

// Raises the request only; the count shown changes when refreshFragmentTransformNum() is called.
void HeroStarUpContent::onTransform(bool ten) {
    raise(ten ? HeroModule::EVENT_PANEL_HERO_STAR_UP_TRANSFORM_TEN_BTN_CLICK : HeroModule::EVENT_PANEL_HERO_STAR_UP_TRANSFORM_ONE_BTN_CLICK);
}

// --- the results

void HeroSkillResultContent::build() {
    addCommonBg(frame_, {.width = BG_W, .height = BG_H});
    addText({.text = text("UI_HERO_STRENGTHEN_GET_SKILL_TXT"), .fontSize = 24, .color = ColorUtil::green(), .x = BG_W / 2,
             .y = 60, .align = 1});
    addBottomChild(frame_, {.texture = "line_grid9_x", .x = 40, .y = 100, .width = BG_W - 80, .height = 4});
    confirm_ = std::dynamic_pointer_cast<UISimpleButton>(
        addButton(frame_, {.text = text("UI_CONFIRM_BTN_TXT"), .x = BG_W / 2 - 90, .y = BG_H - 110, .width = 180}));
    if (confirm_) confirm_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onConfirm(); }));
    // Holds the skill's card and texts, so showSkills() can replace them and leave the heading and
    // the button alone.
    dynamic_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(dynamic_);
}

// Shows the first skill only, even when several are given. An empty list or a null first entry
// leaves the middle blank and the name empty.
void HeroSkillResultContent::showSkills(const std::vector<SkillUiDataPtr>& skills) {
    dynamic_->removeChildren();
    name_.clear();
    if (skills.empty() || !skills.front()) return;
    const auto& s = skills.front();
    name_ = s->name;
    auto card = ShareSmallUICard::create();
    card->initSkillUiData(s, frame_);
    card->setX(60);
    card->setY(150);
    dynamic_->addChild(card);
    dynamic_->addTopChild(frame_, {.texture = "new_icon", .x = 130, .y = 140});
    dynamic_->addText({.text = s->name, .fontSize = 24, .color = ColorUtil::yellow(), .x = 200, .y = 150});
    dynamic_->addText({.text = s->description, .fontSize = 20, .color = ColorUtil::gray(), .x = 200, .y = 190, .multilineW = 300,
                       .leading = 3});
}

void HeroSkillResultContent::onConfirm() {
    // The callback replaces this sub-screen: keep it alive to the end of the call.
    auto self = shared();
    // Hands over the hero and the sub-screen type to go on with; without a registered callback the
    // touch does nothing.
    if (continue_) continue_(hero_, back_);
}

std::shared_ptr<HeroStrengthenResultsContent> HeroStrengthenResultsContent::create(HeroContent* frame) {
    auto c = std::make_shared<HeroStrengthenResultsContent>(frame);
    c->build();
    return c;
}
// The type passed to the base is the strengthen sub-screen, while the star-up results below pass
// their own; the drawing is common to both.
HeroStrengthenResultsContent::HeroStrengthenResultsContent(HeroContent* frame)
    : HeroSkillResultContent(frame, HeroContent::HERO_STRENGTHEN_CONTENT) {}

std::shared_ptr<HeroStarUpResultsContent> HeroStarUpResultsContent::create(HeroContent* frame) {
    auto c = std::make_shared<HeroStarUpResultsContent>(frame);
    c->build();
    return c;
}
HeroStarUpResultsContent::HeroStarUpResultsContent(HeroContent* frame)
    : HeroSkillResultContent(frame, HeroContent::HERO_STAR_UP_CONTENT) {}

}  // namespace vt
