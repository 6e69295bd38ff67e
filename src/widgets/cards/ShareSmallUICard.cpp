/*
 * Draws the small cards in two steps: frames, plates and texts go into inner_ at once, and the
 * icon follows when its folder of textures is loaded. Each initialiser starts with clear, which
 * resets the per-record state and raises generation_, and then calls loadIcon directly or through
 * GlobalTimer. Icon offsets, iconHook_ and smallHero_ must be set after clear, which resets them,
 * and before loadIcon, because onIconFolder reads them. scale_ is worked into text positions while
 * drawing, so it has to be set before the initialiser.
 */
#include "widgets/cards/ShareSmallUICard.h"

#include <cmath>

#include "app/base/Constant.h"
#include "core/events/GlobalTimer.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "display/texture/TextureManager.h"
#include "widgets/buttons/WidgetTint.h"
#include "widgets/cards/IRewardTips.h"

namespace vt {

namespace {
// Tint of the icon, and of the quality frame on the amount card, while isEnabled is false.
constexpr uint32_t kGrey = 0x4E4E4E;
// Type codes with handling of their own in this card; folderOf and fallbackOf take the same
// numbers.
constexpr int32_t kHeroFragment = 401, kHero = 400, kEquip = 501, kTrinket = 502;

// Writes a number without needless decimals: 12 gives "12", and 2.5 goes through "2.500000" to
// "2.5". std::to_string keeps six decimals, so finer fractions are lost.
std::string plainNumber(double v) {
    // The bound keeps the cast inside the range of int64_t; larger whole numbers take the path
    // below and lose their decimals there.
    if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(int64_t(v));
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Stripping zeros stops at the point, which is why whole digits survive: "0.000000" becomes
    // "0." and then "0".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

std::shared_ptr<ShareSmallUICard> ShareSmallUICard::create() {
    struct Made : ShareSmallUICard {};
    std::shared_ptr<ShareSmallUICard> c = std::make_shared<Made>();
    // The initialisers use inner_ without a check, so it has to exist before the card is handed
    // out.
    c->inner_ = std::make_shared<GpuLayerDisplayBase>();
    c->addChild(c->inner_);
    return c;
}

std::string ShareSmallUICard::shortAmount(int32_t a) {
    // Works in int64_t because amount * 100 would overflow 32 bits from about 21.5 million on.
    auto cut = [](int64_t amount, int64_t unit, const char* suffix) {
        const int64_t v = amount * 100 / unit;  // two decimals, truncated
        std::string s = std::to_string(v / 100);
        // The two decimals are written digit by digit to keep a leading zero and drop a trailing
        // one: 1,050,000 has frac 5 and gives "1.05M", 1,500 has frac 50 and gives "1.5K", and
        // 25,000 has frac 0 and gives "25K".
        int64_t frac = v % 100;
        if (frac) {
            s += "." + std::to_string(frac / 10);
            if (frac % 10) s += std::to_string(frac % 10);
        }
        return s + suffix;
    };
    // Since decimals are truncated, 999,999 reads "999.99K" and does not round up to a million.
    // Negative amounts fall through to the plain number.
    if (a > 999999) return cut(a, 1000000, "M");
    if (a > 999) return cut(a, 1000, "K");
    return std::to_string(a);
}

// The result is used twice, as the end of the load path and as the key of the icon layer in
// dynamicDict, so a changed name must match both. Unlisted codes, 501 and 502 among them, land in
// "equips".
std::string ShareSmallUICard::folderOf(int32_t type) {
    switch (type) {
        case 1: case 3: case 100: case 200: case 300: case 601: case 602: case 603: case 604: case 605:
        case 608: case 800: case 900:
            return "item";
        case 400: case 401: return "heroicons";
        case -1: return "skill";
        case -2: return "peticons";
        default: return "equips";
    }
}

std::string ShareSmallUICard::fallbackOf(int32_t type) {
    switch (type) {
        case 1: return "item_exp";
        case 3: return "item_step";
        case 100: return "item_gold";
        case 200: return "item_cash";
        case 300: return "item_energy";
        case 400: case 401: return "herodefaults";
        case 502: case 601: case 602: case 603: case 604: case 605: case -1: return "item_default";
        case 800: return "item_arenafight";
        case 900: return "item_suitbasefight";
        default: return "";
    }
}

// Removes the first "s" and the first "c", wherever they stand, and appends one "c": "h12s" and
// "h12c" both give "h12c". A name with an earlier "s" or "c" loses that letter instead.
std::string ShareSmallUICard::circleIconName(std::string s) {
    if (auto p = s.find('s'); p != std::string::npos) s.erase(p, 1);
    if (auto p = s.find('c'); p != std::string::npos) s.erase(p, 1);
    return s + "c";
}

void ShareSmallUICard::setScale(double s) {
    // Kept as a field too, because positions and text widths are computed from it; text already
    // placed is not laid out again by a later change.
    scale_ = s;
    setScaleX(s);
    setScaleY(s);
}

const gpu::SpritePtr& ShareSmallUICard::frameLayer() const {
    return onTop_ ? inner_->panelTopLayer() : inner_->panelBottomLayer();
}

// Runs first in each initialiser, also for a null record, so passing null empties the card. The
// callbacks, param, isEnabled and scale_ are left alone and carry over to the next record.
void ShareSmallUICard::clear(const ListItemDataPtr& d, const std::string& icon, bool onTop) {
    ++generation_;  // an icon still on its way belongs to the earlier record
    removeChildren();
    inner_->removeChildren();
    // inner_ was taken off together with the other children, so it is put back before anything is
    // drawn.
    addChild(inner_);
    uiData_ = d;
    iconName_ = icon;
    onTop_ = onTop;
    iconX_ = iconY_ = 1;
    // Dropped so that the tint of one record does not reach the icon of the next.
    iconHook_ = nullptr;
    icon_.reset();
    area_.reset();
    smallHero_ = false;
}

// The default 98 reaches from -3 to 95 and leaves a border of 4 around a 90 wide picture at 1. The
// equip size 158 reaches to 155, a border of 3 around 152 at 0.
void ShareSmallUICard::frame(GpuContentDisplayBase* c, int32_t size) {
    inner_->addUIGrid9(c, {.texture = "item_grid9_0", .width = size, .height = size, .x = -3, .y = -3,
                           .onTop = onTop_});
}

gpu::ImagePtr ShareSmallUICard::qualityFrame(GpuContentDisplayBase* c, int32_t quality, double x, double y,
                                             double size) {
    // Quality counts from 0 and the texture names from 1. The image is returned so that the caller
    // can tint it; it can be null.
    ImageArgs a{.texture = "small_quality_" + std::to_string(quality + 1), .x = x, .y = y, .width = size,
                .height = size};
    return onTop_ ? inner_->addTopChild(c, a) : inner_->addBottomChild(c, a);
}

// Hero fragments get a dark square and a fragment overlay in place of the quality frame, which the
// reward initialisers skip for this type. Other types pass through unchanged.
void ShareSmallUICard::fragmentLook(GpuContentDisplayBase* c, const RewardUiData& d) {
    if (d.type != kHeroFragment) return;
    if (auto back = inner_->addBottomChild(c, {.texture = "white_grid9", .x = 1, .y = 1, .width = 90, .height = 90}))
        tintQuad(*back, 0x303030);
    inner_->addTopChild(c, {.texture = "fragment_small_card", .x = 1, .y = 1, .width = 90, .height = 90});
}

void ShareSmallUICard::touchAreaFor(GpuContentDisplayBase* c, const RewardUiData& d) {
    // Without a tip text there is no touch area, so cbMouseDown and cbMouseUp do not fire for that
    // card either.
    if (d.tipsDes.empty()) return;
    area_ = inner_->addDummy(c, {.x = -3, .y = -3, .width = 98, .height = 98,
                                 .onClick = Fn<void(UIDummy*, int32_t, int32_t)>(this, &ShareSmallUICard::onRelease)});
    // Press has a registration of its own, while the onClick above reports the release.
    if (area_) area_->registerDownClickCallback(Fn<void(UIDummy*, int32_t, int32_t)>(this, &ShareSmallUICard::onPress));
}

void ShareSmallUICard::nameText(const RewardUiData& d, bool oneLine, const std::optional<ColorSet>& color) {
    const auto col = color ? color : std::optional<ColorSet>(ColorUtil::yellow());
    if (oneLine) {
        auto t = inner_->addText({.text = d.name, .fontSize = 20, .color = col, .x = -3, .y = 106});
        // The width is known once the text exists, so it is centred afterwards. At scale 1 a width
        // of 60 gives x = 19; a width of 120 gives -11 and hangs over both edges of the card.
        t->setX(int32_t((98 * scale_ - t->width()) / 2));
    } else {
        inner_->addText({.text = d.name, .fontSize = 20, .color = col, .x = -3, .y = 90,
                         .multilineW = int32_t(70 * scale_), .leading = 2});
    }
}

void ShareSmallUICard::initSmallRewardUiData(const RewardUiDataPtr& d, bool showFrames, GpuContentDisplayBase* c,
                                             bool nameOneLine, bool showName, bool onTop) {
    clear(d, d ? d->smallResID : "", onTop);
    if (!d) return;
    // The name belongs to the framed look: showName has no effect while showFrames is false.
    if (showFrames) {
        frame(c);
        if (d->type != kHeroFragment) qualityFrame(c, d->quality, 1, 1, 90);
        if (showName) nameText(*d, nameOneLine, std::nullopt);
    }
    fragmentLook(c, *d);
    touchAreaFor(c, *d);
    loadIcon(d->type);
}

// Returns the amount text so that the caller can go on changing it, or null for a null record or
// an amount that is not above zero.
std::shared_ptr<UITextField> ShareSmallUICard::initNumRewardUiData(const RewardUiDataPtr& d, GpuContentDisplayBase* c,
                                                                   bool showName, bool onTop,
                                                                   const std::optional<ColorSet>& amountColor,
                                                                   bool showDesign,
                                                                   const std::optional<ColorSet>& nameColor) {
    clear(d, d ? d->smallResID : "", onTop);
    if (!d) return nullptr;
    frame(c);
    if (d->type != kHeroFragment)
        if (auto q = qualityFrame(c, d->quality, 1, 1, 90); q && !isEnabled) tintQuad(*q, kGrey);
    std::shared_ptr<UITextField> amount;
    const double chosen = showDesign ? d->designAmount : d->curAmount;
    if (chosen > 0) {
        // Limited before the cast, because converting a double beyond the int32_t range is
        // undefined.
        const int32_t a = int32_t(std::min(chosen, 2147483647.0));
        // Types 100 and 200 are shortened and others written out: 25,000 reads "25K" for type 100
        // but "25000" for type 1.
        const std::string txt = d->type == 100 || d->type == 200 ? shortAmount(a) : std::to_string(a);
        amount = inner_->addNumber({.text = txt, .fontSize = 24, .color = amountColor, .x = int32_t(88 * scale_),
                                    .y = int32_t(70 * scale_), .align = 2});
        // Sets the top again without cutting it to whole pixels: at scale 0.75 it is 52.5 instead
        // of 52.
        amount->setY(70 * scale_);
    }
    if (showName) nameText(*d, true, nameColor);
    fragmentLook(c, *d);
    touchAreaFor(c, *d);
    loadIcon(d->type);
    return amount;
}

std::shared_ptr<UITextField> ShareSmallUICard::initDoubleNumRewardUiData(const RewardUiDataPtr& d,
                                                                         GpuContentDisplayBase* c, bool onTop) {
    clear(d, d ? d->smallResID : "", onTop);
    if (!d) return nullptr;
    frame(c);
    if (d->type != kHeroFragment) qualityFrame(c, d->quality, 1, 1, 90);
    // Owned amount against needed amount. The left side is shortened for any type and the right
    // side is not: 1,500 of 2,000 reads "1.5K/2000". The colour turns green as soon as both are
    // equal.
    const std::string txt = shortAmount(int32_t(std::min(d->curAmount, 2147483647.0))) + "/" +
                            plainNumber(d->designAmount);
    auto t = inner_->addNumber({.text = txt, .fontSize = 22,
                                .color = d->curAmount >= d->designAmount ? ColorUtil::green() : ColorUtil::red(),
                                .x = int32_t(88 * scale_), .y = int32_t(70 * scale_), .align = 2});
    t->setY(70 * scale_);  // the top is not cut to whole pixels, as on the amount card
    fragmentLook(c, *d);
    touchAreaFor(c, *d);
    loadIcon(d->type);
    return t;
}

void ShareSmallUICard::initEquipUiData(const std::shared_ptr<EquipUiData>& d, GpuContentDisplayBase* c,
                                       bool showFrames, bool onTop) {
    // A null record still gets its empty frame when showFrames is set, but no quality frame and no
    // icon.
    clear(d, d ? d->smallResID : "", onTop);
    if (showFrames) {
        frame(c, 158);
        if (d) qualityFrame(c, d->quality, 0, 0, 152);
    }
    // Copied to inner_ at this moment, so a later setScale does not change the scale of inner_.
    inner_->setScaleX(scale_);
    inner_->setScaleY(scale_);
    if (d) loadIcon(kEquip);
}

void ShareSmallUICard::initTrinketUiData(const std::shared_ptr<TrinketUiData>& d, GpuContentDisplayBase* c,
                                         bool showFrames, bool onTop) {
    clear(d, d ? d->smallResID : "", onTop);
    // Unlike the equip card, a null record draws no frame here.
    if (showFrames && d) {
        frame(c);
        qualityFrame(c, d->quality, 1, 1, 90);
    }
    inner_->setScaleX(scale_);
    inner_->setScaleY(scale_);
    if (!d) return;
    // The stamp is needed because the icon is requested later. loadIcon reads generation_ when it
    // is called, so a delayed call after a new initialiser would count as current and load the new
    // record's icon under the trinket type.
    const uint64_t gen = generation_;
    GlobalTimer::instance().runLater(std::static_pointer_cast<ShareSmallUICard>(shared()), 1, [gen](ShareSmallUICard& self) {
        if (self.generation_ == gen) self.loadIcon(kTrinket);
    });
}

void ShareSmallUICard::initRoziviPetUiData(const std::shared_ptr<RoziviPetUiData>& d) {
    clear(d, d ? d->smallResID : "", false);
    // No frame is drawn around this picture, so it starts at the card's corner.
    iconX_ = iconY_ = 0;
    loadIcon(-2);
}

void ShareSmallUICard::initItemPetGemUiData(const std::shared_ptr<ItemPetGemUiData>& d, GpuContentDisplayBase*) {
    clear(d, d ? d->smallResID : "", false);
    iconX_ = iconY_ = 0;
    loadIcon(602);
}

void ShareSmallUICard::initSkillUiData(const std::shared_ptr<SkillUiData>& d, GpuContentDisplayBase* c) {
    clear(d, d ? d->smallResID : "", false);
    iconX_ = iconY_ = 2;
    inner_->addUIGrid9(c, {.texture = "item_grid9_0", .width = 98, .height = 98, .x = -3, .y = -3});
    loadIcon(-1);
}

// Shared by the small and the full hero card. Both check the content before calling, and quality 0
// again maps to texture number 1.
void ShareSmallUICard::heroQuality(GpuContentDisplayBase* c, int32_t quality) {
    inner_->addUIGrid9(c, {.texture = "hero_quality_bg_grid9_" + std::to_string(quality + 1), .width = 121,
                           .height = 120});
    inner_->addBottomChild(c, {.texture = "hero_quality_texture"});
}

void ShareSmallUICard::initAstrolabeHeroUiData(const std::shared_ptr<AstrolabeHeroUiData>& d,
                                               GpuContentDisplayBase* c, bool onTop, bool showDot) {
    clear(d, d ? d->smallResID : "", onTop);
    if (!d) return;
    // Fixed for this kind of card. It stays in scale_ for later initialisers, since clear does not
    // reset it.
    setScale(0.75);
    iconX_ = iconY_ = 0;
    // The icon arrives after this method has returned, so its darkening is left as a hook for
    // onIconFolder. State 0 is the bright look; other states are darkened.
    if (d->state != 0) iconHook_ = [](gpu::Image& img) { tintQuad(img, 0x404040); };
    loadIcon(kHero);
    if (!c) return;
    if (auto g = inner_->addUIGrid9(c, {.texture = "white_grid9_0", .width = 141, .height = 141, .x = -10, .y = -10})) {
        // State 0 gets a full yellow border, other states a faint one at 0.2.
        g->setAlpha(d->state == 0 ? 1 : 0.2);
        if (d->state == 0) g->setColor(ColorUtil::pureYellow());
    }
    auto bg = inner_->addUIGrid9(c, {.texture = "hero_quality_bg_grid9_" + std::to_string(d->quality + 1),
                                     .width = 121, .height = 120});
    auto tex = inner_->addBottomChild(c, {.texture = "hero_quality_texture"});
    // Plates take the same dark tint as the icon, and a black square at 0.4 is added on the
    // animation layer.
    if (d->state != 0) {
        if (bg) bg->setVertexColor(0x404040);
        if (tex) tintQuad(*tex, 0x404040);
        if (auto cover = UIUtil::getImage(c, "white_grid9")) {
            tintQuad(*cover, 0x000000);
            cover->setAlpha(0.4);
            cover->setWidth(91);
            cover->setHeight(91);
            inner_->aniLayer()->addChild(cover);
        }
    }
    // The dot marks state 1 alone: state 0 is bright without a dot, and further states are dark
    // without one.
    if (d->state == 1 && showDot) {
        if (auto dot = UIUtil::getImage(c, "btn_tips")) {
            dot->setX(63);
            dot->setY(-8);
            inner_->aniLayer()->addChild(dot);
        }
    }
}

void ShareSmallUICard::initSmallHeroUiData(const std::shared_ptr<HeroUiData>& d, GpuContentDisplayBase* c,
                                           bool onTop) {
    clear(d, d ? d->smallResID : "", onTop);
    if (!d) return;
    iconX_ = iconY_ = 0;
    // Same guard as on the trinket card: the delayed call is skipped when the card has been drawn
    // anew or disposed in the meantime.
    const uint64_t gen = generation_;
    GlobalTimer::instance().runLater(std::static_pointer_cast<ShareSmallUICard>(shared()), 1, [gen](ShareSmallUICard& self) {
        if (self.generation_ == gen) self.loadIcon(kHero);
    });
    if (c) heroQuality(c, d->quality);
}

void ShareSmallUICard::initCircleHeroUiData(const std::shared_ptr<HeroUiData>& d) {
    // A null record does not return early; the hero folder is still requested, and the lookup can
    // end at the fallback picture.
    clear(d, d ? circleIconName(d->smallResID) : "", false);
    iconX_ = iconY_ = 0;
    loadIcon(kHero);
}

void ShareSmallUICard::initHeroUiData(const std::shared_ptr<HeroUiData>& d, GpuContentDisplayBase* c,
                                      bool showBackdrop) {
    clear(d, d ? d->smallResID : "", false);
    if (!d) return;
    iconX_ = iconY_ = 0;
    loadIcon(kHero);
    if (showBackdrop)
        if (auto g = inner_->addUIGrid9(c, {.texture = "white_grid9_0", .width = 141, .height = 163, .x = -10,
                                            .y = -10}))
            g->setAlpha(0.25);
    // Without a content the card stays a plain icon; stars, level and the other plates need its
    // textures.
    if (!c) return;
    heroQuality(c, d->quality);
    // At most seven stars, aligned to the right: the last one stands at x = 99 whatever the count.
    // Three stars stand at 77, 88 and 99, and seven start at 33.
    const int32_t n = std::min(d->star, 7);
    for (int32_t i = 0; i < n; ++i) inner_->addTopChild(c, {.texture = "mini_star", .x = 110.0 - 11 * n + 11 * i, .y = 102});
    inner_->addTopChild(c, {.texture = "hero_bag_quality_bg_" + std::to_string(d->quality + 1), .x = 47, .y = 122});
    inner_->addUIGrid3(c, {.texture = "mini_black_bevel_grid9_0", .width = 50, .height = 22, .x = 0, .y = 122});
    inner_->addTopChild(c, {.texture = "mini_lv", .x = 4, .y = 126});
    inner_->addTopChild(c, {.texture = "hero_type_" + std::to_string(d->heroType), .x = 100, .y = 123});
    inner_->addNumber({.text = std::to_string(d->level), .fontSize = 18, .x = 35, .y = 125, .slanted = true,
                       .align = 1});
    inner_->addUIGrid3(c, {.texture = "mini_left_arrow_bevel_grid9_0", .width = 30, .height = 22, .x = 91, .y = 0,
                           .onTop = true});
    inner_->addNumber({.text = "+" + std::to_string(d->strengthenLv), .fontSize = 18, .x = 108, .y = 3,
                       .slanted = true, .align = 1});
}

void ShareSmallUICard::initMonsterUiData(const std::shared_ptr<HeroUiData>& d, GpuContentDisplayBase* c, bool boss) {
    clear(d, d ? d->smallResID : "", false);
    if (!d) return;
    // Makes onIconFolder fit the icon to 90 by 90. The record is a hero and not a reward, so the
    // type test there would not catch it.
    smallHero_ = true;
    iconX_ = iconY_ = 0;
    loadIcon(kHero);
    if (!c) return;
    auto g = inner_->addUIGrid3(c, {.texture = boss ? "boss_grid9_0" : "monster_grid9_0", .width = 104,
                                    .height = 125, .x = -7, .y = -8});
    if (g) g->setHeight(106);
    if (boss) inner_->addTopChild(c, {.texture = "boss_icon", .x = 14, .y = -14});
    // An empty attRes means there is no badge to draw.
    if (!d->attRes.empty()) inner_->addTopChild(c, {.texture = d->attRes, .x = -10, .y = 60});
}

// --- icons

void ShareSmallUICard::loadIcon(int32_t type) {
    type_ = type;
    // Stamp, type and a weak pointer travel with the request: the answer can be matched to the
    // record, and a pending load does not keep the card alive.
    const uint64_t gen = generation_;
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    TextureManager::instance().loadTextures(
        RES_ICON_URL_BASE + folderOf(type), TextureLoadedFn([weak, gen, type](const TextureMapPtr& map) {
            auto self = std::static_pointer_cast<ShareSmallUICard>(weak.lock());
            if (self && !self->isDisposed()) self->onIconFolder(gen, type, map);
        }),
        true);
}

void ShareSmallUICard::onIconFolder(uint64_t generation, int32_t type, const TextureMapPtr& map) {
    if (generation != generation_ || !map) return;  // the card has been drawn anew since
    auto img = UIUtil::getAtlasImage(map, iconName_);
    if (!img) {
        const std::string fb = fallbackOf(type);
        if (!fb.empty()) img = UIUtil::getAtlasImage(map, fb);
    }
    if (!img) return;
    if (!isEnabled) tintQuad(*img, kGrey);
    img->setX(iconX_);
    img->setY(iconY_);
    // The equip icon takes scale_ itself, while other icons keep their own scale or get a fixed
    // size below.
    if (type == kEquip) {
        img->setScaleX(scale_);
        img->setScaleY(scale_);
    }
    // Hero pictures are fitted to the 90 wide field of reward and monster cards; on the hero cards
    // proper they keep their natural size.
    if (type == kHero && (std::dynamic_pointer_cast<RewardUiData>(uiData_) || smallHero_)) {
        img->setWidth(90);
        img->setHeight(90);
    }
    if (type == kHeroFragment) {
        img->setWidth(90);
        img->setHeight(90);
    }
    // The icon joins the layer of its folder, so the key must be one that dynamicDict holds. Cards
    // drawn on top use a single layer instead.
    const std::string key = folderOf(type);
    if (onTop_) inner_->topDynamicLayer()->addChild(img);
    else if (auto it = inner_->dynamicDict().find(key); it != inner_->dynamicDict().end()) it->second->addChild(img);
    icon_ = img;
    if (iconHook_) iconHook_(*img);
    if (callBackResComplete) {
        // Holds the card while the callback runs, since the callback may drop the owner's
        // reference. The image is placed and stored by then, so iconImage() can be used inside it.
        auto self = shared();
        callBackResComplete(this);
    }
    img->setTouchable(false);
}

// --- touches

void ShareSmallUICard::onPress(UIDummy*, int32_t, int32_t) {
    auto self = shared();
    if (auto r = std::dynamic_pointer_cast<RewardUiData>(uiData_)) {
        // The corner of the frame in global coordinates. Dividing by the main scale below turns it
        // into interface units, and a scale that is not positive counts as 1 to keep the division
        // valid.
        const auto corner = inner_->panelTopLayer()->localToGlobal({-3, -3});
        const double sx = Constant::UIMAIN_SCALE_X > 0 ? Constant::UIMAIN_SCALE_X : 1;
        const double sy = Constant::UIMAIN_SCALE_Y > 0 ? Constant::UIMAIN_SCALE_Y : 1;
        // Half the card height, so the tips get the left edge and the vertical middle. With corner
        // y 200, scale 1 and sy 2 this is (200 + 41) / 2, cut to 120.
        const int32_t half = int32_t(82 * scale_ / 2);
        IRewardTips::get().show(*r, int32_t(corner.x / sx), int32_t((corner.y + half) / sy),
                                     int32_t(82 * scale_));
    }
    if (cbMouseDown) cbMouseDown(uiData_);
}

void ShareSmallUICard::onRelease(UIDummy*, int32_t, int32_t) {
    auto self = shared();
    // Hidden first, so the bubble closes even when the release is not reported below.
    IRewardTips::get().hide();
    // This one reward shows its tips like others, but its release does not reach cbMouseUp.
    if (auto r = std::dynamic_pointer_cast<RewardUiData>(uiData_); r && r->rewardDataID == "item_hero_00") return;
    // A nil param is passed on as Undefined, so listeners meet one form of "no value".
    if (cbMouseUp) cbMouseUp(uiData_, param.isNil() ? amf::Value{amf::Undefined{}} : param);
}

void ShareSmallUICard::dispose() {
    // Stops both a delayed loadIcon and a folder answer still on its way. The callbacks are
    // cleared next to let go of what they hold, and the base class is disposed last.
    ++generation_;
    cbMouseUp = nullptr;
    cbMouseDown = nullptr;
    callBackResComplete = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
