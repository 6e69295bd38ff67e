/*
 * Moves the two halves of the armor screen in and out and passes calls and events between the
 * panel and those halves. A running motion is held in its own handle, which its end callback
 * resets, so the handles tell whether anything still moves. Entry motions carry the halves as
 * children of this object, while the exit takes them off and carries them on sprites of the root's
 * animation layer. Stopping an exit therefore has to free the halves from those sprites before
 * they can be placed here again. Choices made by the player go out as events on the root, and the
 * new data comes back through the show and refresh calls.
 */
#include "features/equip/ui/ArmorContent.h"

#include "display/anim/UIAnimationUtil.h"
#include "display/anim/UIMotion.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/LayerSprite.h"
#include "features/equip/EquipEvents.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/ArmorDevelopContent.h"
#include "features/equip/ui/ArmorHeroInfoContent.h"
#include "features/equip/ui/EquipContent.h"
#include "screens/quickbattle/CommonQuickBattle.h"

namespace vt {

// The constructor leaves info_ and develop_ null, so build has to run before show, hide or a
// refresh, which use both halves unchecked.
std::shared_ptr<ArmorContent> ArmorContent::create(EquipContent* root) {
    auto a = std::make_shared<ArmorContent>(root);
    a->build();
    return a;
}

void ArmorContent::build() {
    info_ = ArmorHeroInfoContent::create(root_);
    info_->setX(LEFT_X);
    info_->registerChangeArmorCallback([this](const EquipUiDataPtr& piece, const HeroView& hero) {
        auto e = std::make_shared<EquipEvent>(EquipModule::EVENT_ARMOR_TAB);
        e->data = piece;
        e->heroId = hero ? hero->id : std::string();
        // develop_ is made after this callback is registered, so a piece reported in between would
        // go out with tab 0.
        e->param = develop_ ? develop_->tabIndex() : 0;
        root_->raise(e);
    });
    develop_ = ArmorDevelopContent::create(root_, this);
    settle();
}

void ArmorContent::settle() {
    info_->setX(LEFT_X);
    info_->setY(0);
    develop_->setX(RIGHT_X);
    develop_->setY(DEVELOP_Y);
}

// Gives the first piece of the type, or null when the hero, its equipment list or a matching piece
// is absent. The show methods pass that null on to the develop area.
EquipUiDataPtr ArmorContent::pieceOf(const HeroView& hero, int32_t type) const {
    if (!hero || !hero->equips) return nullptr;
    for (const auto& e : *hero->equips)
        if (e && e->type == type) return e;
    return nullptr;
}

void ArmorContent::initData(const HeroView& hero, const std::vector<HeroView>& list) {
    hero_ = hero;
    list_ = list;
    info_->initData(hero, list);
}

namespace {
// Authored sizes of the common motions, and how far the slide-ins carry their object at that size.
constexpr int32_t LEFT_IN_W = 511, LEFT_IN_H = 516, LEFT_OUT_W = 395, LEFT_OUT_H = 486, RIGHT_W = 503, RIGHT_H = 486;
constexpr double LEFT_IN_TRAVEL = 400, RIGHT_IN_TRAVEL = 390;
}  // namespace

// Sets no positions for the entry motions; show and hide place the halves themselves after calling
// this.
void ArmorContent::stopMotions() {
    UIMotion::quiet(infoIn_);
    UIMotion::quiet(developIn_);
    UIMotion::quiet(leftIn_);
    stopExit();
}

void ArmorContent::stopExit() {
    if (!out_) return;
    // Emptying out_ first makes a nested call return at once, and the finish callback no longer
    // finds its group in out_, so the clean-up runs once.
    auto out = std::move(out_);
    // The halves leave the sprites that carried them on the root's animation layer, and those go too.
    for (const auto& layer : out->layers())
        if (auto sprite = std::dynamic_pointer_cast<LayerSprite>(layer->aniContent())) {
            sprite->removeChildren();
            sprite->removeFromParent();
        }
    out->dispose();
    settle();
}

void ArmorContent::show() {
    stopMotions();
    aniLayer()->removeChildren();
    removeChildren();
    // Off each side by the way its motion carries it, so each ends at its place.
    info_->setX(LEFT_X - LEFT_IN_TRAVEL * info_->width() / LEFT_IN_W);
    // At the authored width of 503 the right half starts at 500 + 390 = 890. A half twice as wide
    // starts twice as far off, because the motion's travel scales with the width.
    develop_->setX(RIGHT_X + RIGHT_IN_TRAVEL * develop_->width() / RIGHT_W);
    addChild(info_);
    addChild(develop_);
    // The handle is dropped before the panel's callback runs, so moving() no longer counts this
    // motion by then.
    infoIn_ = UIMotion::play(root_, "left_fade_in", info_, LEFT_IN_W, LEFT_IN_H, [this] {
        infoIn_.reset();
        info_->setX(LEFT_X);
        // The screen counts as faded in once the hero information stands.
        if (auto* p = root_->panel(); p && p->fadeInCb()) p->fadeInCb()(p);
    });
    developIn_ = UIMotion::play(root_, "right_fade_in", develop_, RIGHT_W, RIGHT_H, [this] {
        developIn_.reset();
        develop_->setX(RIGHT_X);
    });
}

void ArmorContent::hide() {
    stopMotions();
    aniLayer()->removeChildren();
    settle();
    // The next hero starts on the first piece.
    info_->setEquipSelect(0);
    std::vector<UIAnimationUiDataPtr> ary;
    // Has to be read before removeChildren below, which detaches the develop area and would make
    // this false.
    const bool developShown = EquipContent::isAttached(develop_.get());
    if (quick_ && quickBattleShowing()) removeChild(quick_);
    // The sprites stand on the root's layer and not in this object, so its own offset is added:
    // with x() at 30 the left half starts at -10.
    ary.push_back(UIAnimationUtil::getAniData("left_fade_out", info_, LEFT_OUT_W, LEFT_OUT_H, x() + LEFT_X, y() + info_->y()));
    if (developShown)
        ary.push_back(UIAnimationUtil::getAniData("right_fade_out", develop_, RIGHT_W, RIGHT_H, x() + RIGHT_X, y() + develop_->y()));
    removeChildren();
    // Each half leaves on a sprite of the root's animation layer, which the end takes away with them.
    out_ = UIAnimationUtil::getMultiLayerAni(root_, ary, true, true, true);
    // The comparison lets a group end only itself; a finish from one that is no longer in out_
    // does nothing.
    out_->cbFinished = Fn<void(MultiLayerAnimation*)>([this](MultiLayerAnimation* a) {
        if (out_.get() == a) stopExit();
    });
    out_->start();
}

// Used for both occupants of the left half. The caller has to take the other one off first, as
// nothing is removed here.
void ArmorContent::slideLeftIn(const std::shared_ptr<GpuLayerDisplayBase>& w) {
    UIMotion::quiet(leftIn_);
    w->setX(LEFT_X - LEFT_IN_TRAVEL * w->width() / LEFT_IN_W);
    addChild(w);
    // The callback holds the sliding half weakly, so it neither keeps it alive nor touches it
    // after it is gone.
    std::weak_ptr<GpuLayerDisplayBase> weak = w;
    leftIn_ = UIMotion::play(root_, "left_fade_in", w, LEFT_IN_W, LEFT_IN_H, [this, weak] {
        leftIn_.reset();
        if (auto sliding = weak.lock()) sliding->setX(LEFT_X);
    });
}

bool ArmorContent::quickBattleShowing() const { return EquipContent::isAttached(quick_.get()); }

void ArmorContent::showArmorStrengthen(const HeroView& hero, const EquipStrengthenUiDataPtr& preview, int32_t type) {
    // An exit still running would hold the halves on its sprites, so it is ended before the
    // develop area is filled.
    stopExit();
    hero_ = hero;
    selected_ = pieceOf(hero, type);
    develop_->showArmorStrengthen(selected_, preview, hero ? hero->id : std::string());
}

void ArmorContent::showArmorEvolve(const HeroView& hero, const EquipEvolveUiDataPtr& preview, int32_t type) {
    hero_ = hero;
    selected_ = pieceOf(hero, type);
    develop_->showArmorEvolve(selected_, preview, hero ? hero->id : std::string());
}

void ArmorContent::refreshHero(const HeroView& hero, const std::vector<HeroView>& list) {
    hero_ = hero;
    list_ = list;
    info_->refreshHero(hero, list);
}

std::string ArmorContent::curHeroId() const { return info_->heroId(); }
int32_t ArmorContent::curArmorType() const { return develop_->curArmorType(); }

void ArmorContent::refreshEquipEvolveMaterial(const std::vector<RewardUiDataPtr>& materials) {
    develop_->refreshEquipEvolveMaterial(materials);
}

void ArmorContent::refreshMoney() { develop_->refreshMoney(); }
void ArmorContent::armorDevelopSuccess() { develop_->armorDevelopSuccess(); }

// Also called by the two setters below, so their values have a block to go to even before the
// sources are first opened.
void ArmorContent::ensureQuickBattle() {
    if (quick_) return;
    quick_ = CommonQuickBattle::create(root_);
    quick_->setX(LEFT_X + 100);
    quick_->cbStarFight = Fn<void(const QuickBattleUiDataPtr&, int32_t)>([this](const QuickBattleUiDataPtr& stage, int32_t type) {
        auto e = std::make_shared<QuickBattleEvent>(EquipModule::EVENT_QUICK_BATTLE_FIGHT);
        e->battleData = stage;
        // Asked for when the fight is pressed, so the event carries the material chosen at that
        // moment, or null when none is.
        e->materialData = develop_->selectMaterial();
        e->type = type;
        root_->raise(e);
    });
}

void ArmorContent::showQuickBattle(const std::vector<QuickBattleUiDataPtr>& stages) {
    ensureQuickBattle();
    quick_->initData(stages);
    // With the sources already in place only their stages change; a second slide would start them
    // off the side again.
    if (quickBattleShowing()) return;
    UIMotion::quiet(infoIn_);
    removeChild(info_);
    slideLeftIn(quick_);
}

void ArmorContent::setVIPTenQuickBattleIsOpen(bool open, int32_t vipLevel) {
    ensureQuickBattle();
    quick_->setVIPTenQuickBattleIsOpen(open, vipLevel);
}

void ArmorContent::setQuickBattleItemNum(double n) {
    ensureQuickBattle();
    quick_->setQuickBattleItemNum(n);
}

// One call undoes one step: with the sources open it brings the hero information back and ignores
// resetTab, and a second call is needed to leave.
bool ArmorContent::isBack(bool resetTab) {
    if (quickBattleShowing()) {
        UIMotion::quiet(leftIn_);
        removeChild(quick_);
        slideLeftIn(info_);
        develop_->clearSelect();
        return false;
    }
    if (resetTab) develop_->clearTabSelect();
    return true;
}

void ArmorContent::releaseHeroRes() { info_->hide(); }

void ArmorContent::showHeroRes() { info_->showHeroRes(); }

void ArmorContent::clearPanel() {
    develop_->clearPanel();
    info_->clearPanel();
}

void ArmorContent::dispose() {
    // The motions go first, since their callbacks capture this object and place the halves
    // disposed of below.
    stopMotions();
    if (quick_) quick_->dispose();
    info_->dispose();
    develop_->dispose();
    GpuLayerDisplayBase::dispose();
}

void ArmorContent::guideArmorStrengthen() { develop_->guideArmorStrengthen(); }
bool ArmorContent::guideArmorStrengthenEnabled() const { return develop_->guideArmorStrengthenEnabled(); }
void ArmorContent::guideClickArmorLeftTab(int32_t id) { info_->guideClickArmorLeftTab(id); }

}  // namespace vt
