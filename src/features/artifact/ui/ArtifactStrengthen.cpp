/*
 * Shows an artifact's current and next strengthen level with the costs, and raises an event when
 * the button is pressed. showArtifactStrengthen() rebuilds the content, drawProtectCosts() adds
 * the optional protection cards, and propEnough() then colours the amounts, shades what is short
 * and enables the button. That order matters, because propEnough() works on the text fields and
 * positions the other two leave behind. Ticking the box or receiving a new top list repeats only
 * the later steps. isStrengthenMax() switches to the closing display, and max_ also steers where
 * the next rebuild puts its figures.
 */
#include "features/artifact/ui/ArtifactStrengthen.h"

#include "app/text/StringTableManager.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/text/UITextField.h"
#include "features/artifact/ArtifactModule.h"
#include "features/artifact/ui/ArtifactLook.h"
#include "platform/gpu/Quad.h"
#include "widgets/buttons/UICheckbox.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareLargeUICard.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
// The normal cost cards are centred in a strip 330 wide that starts at 560, so three cards of 110
// fill it exactly.
constexpr double CARDS_X = 560, CARDS_Y = 300, CARD_STEP = 110, STRIP_W = 330, PROTECT_STEP = 95;
constexpr double PROTECT_X = 660, PROTECT_Y = 400;
}  // namespace

std::shared_ptr<ArtifactStrengthen> ArtifactStrengthen::create(GpuContentDisplayBase* host) {
    auto d = std::make_shared<ArtifactStrengthen>(host);
    d->build();
    return d;
}

void ArtifactStrengthen::build() {
    addCommonBg(host_, {.width = 1010, .height = 575, .x = 0, .y = 0});
    // The title strip under the name line, as on every layer of the screen.
    addUIGrid3(host_, {.texture = "black_arrow_grid9_0", .width = 980, .height = 65, .x = 15, .y = 8});
    // The parts have layers of their own so that each can be cleared alone: a tick redraws
    // protectPart_, and a new check of the amounts redraws marks_, while the cards in dynamic_
    // stay.
    dynamic_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(dynamic_);
    maxPart_ = closingPart(text("UI_ARTIFACT_STRENGTHEN_MAX_TXT"), 26, ColorUtil::green());
    protectPart_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(protectPart_);
    marks_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(marks_);
    protectBox_ = std::make_shared<GpuLayerDisplayBase>();
    protect_ = UICheckbox::create(host_);
    protect_->setRes("check_box_on", "check_box_off");
    protect_->cbCheckBoxClick = Fn<void(bool, const amf::Value&)>([this](bool on, const amf::Value&) { setProtect(on); });
    protectBox_->panelTopLayer()->addChild(protect_);
    protectBox_->addText({.text = text("UI_ARTIFACT_STRENGTHEN_PROTECT_TXT"), .fontSize = 20, .x = 44, .y = 6});
    protectBox_->setX(PROTECT_X);
    protectBox_->setY(PROTECT_Y);
    protectBox_->setVisible(false);
    addChild(protectBox_);
    ani_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(ani_);
}

// The event carries the protection choice as it stands at the press; the artifact's figures here
// change only with the next showArtifactStrengthen().
void ArtifactStrengthen::onStrengthen() {
    raise(std::make_shared<ArtifactStrengthenEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_STRENGTHEN_BTN_CLICK, hero_, protectCounts()));
}

bool ArtifactStrengthen::protectShown() const { return protectBox_ && protectBox_->visible(); }

void ArtifactStrengthen::setProtect(bool on) {
    protectBl_ = on;
    // When the click came from the box itself it already shows this state, so it is set only if it
    // differs.
    if (protect_ && protect_->select() != on) protect_->setSelect(on);
    // The cards come before the check, since propEnough() goes through the amounts and positions
    // stored by drawProtectCosts().
    drawProtectCosts();
    propEnough();
}

// After the normal cost cards, while the box is shown and ticked.
void ArtifactStrengthen::drawProtectCosts() {
    // Cleared before the early return, so switching protection off also removes the old cards and
    // leaves propEnough() nothing to go through.
    protectPart_->removeChildren();
    protectAmounts_.clear();
    protectX_.clear();
    protectLit_.clear();
    if (!data_ || !protectCounts()) return;
    const size_t n = data_->consumeList.size();
    // Position of the last normal card. Two costs start at 560 + 55 = 615 and end with a card at
    // 725, so protection cards follow at 820 and 915. With no normal cost it is the strip's
    // middle, 725 as well.
    const double after = CARDS_X + int32_t((STRIP_W - double(n) * CARD_STEP) / 2) + CARD_STEP * double(n ? n - 1 : 0);
    for (size_t i = 0; i < data_->protectConsumeList.size(); ++i) {
        // A protection cost the bag cannot cover is drawn greyed.
        const auto& c = data_->protectConsumeList[i];
        auto card = ShareSmallUICard::create();
        // A null entry counts as covered. The state is set before the card is filled.
        card->isEnabled = !c || c->curAmount >= c->designAmount;
        protectLit_.push_back(card->isEnabled);
        protectAmounts_.push_back(card->initNumRewardUiData(c, host_));
        protectX_.push_back(after + PROTECT_STEP * double(i + 1));
        card->setX(protectX_.back());
        card->setY(CARDS_Y);
        protectPart_->addChild(card);
    }
}

void ArtifactStrengthen::isStrengthenMax(bool max) {
    // The current level's figures follow into (or out of) the next level's column.
    if (max != max_)
        for (const auto& f : currentFigures_)
            if (f) f->setX(f->x() + (max ? NEXT_FIGURE_X - CUR_FIGURE_X : CUR_FIGURE_X - NEXT_FIGURE_X));
    max_ = max;
    maxPart_->setVisible(max);
    marks_->setVisible(!max);
    if (button_) button_->setVisible(!max);
}

// Without a hero or artifact the previous content stays untouched. Null data still draws the card,
// the name and the current figures, but no next level, costs or button.
void ArtifactStrengthen::showArtifactStrengthen(const HeroUiDataPtr& hero, const ArtifactStrengthenUiDataPtr& data) {
    if (!hero || !hero->artifact) return;
    hero_ = hero;
    data_ = data;
    dynamic_->removeChildren();
    marks_->removeChildren();
    amounts_.clear();
    short_.clear();
    success_.reset();
    levelText_.reset();
    currentFigures_ = {};
    if (card_) card_->dispose();
    // The button hangs on this layer and not on dynamic_, so emptying dynamic_ does not remove it.
    if (button_) {
        removeChild(button_);
        button_->dispose();
        button_.reset();
    }
    const auto& a = *hero->artifact;
    card_ = ShareLargeUICard::create();
    card_->initArtifactUiData(hero->artifact, host_);
    card_->setX(30);
    card_->setY(50);
    dynamic_->addChild(card_);
    // The name, then its strengthen level in the slanted figures.
    auto name = dynamic_->addText({.text = a.name, .fontSize = 26, .color = ColorUtil::yellow(), .x = 340, .y = 40});
    // The level follows the name at a distance of 8: a name 120 wide puts it at 340 + 120 + 8 =
    // 468.
    levelText_ = dynamic_->addNumber({.text = "+" + std::to_string(a.strengthenLevel), .fontSize = 28, .color = ColorUtil::yellow(),
                                      .x = 340 + int32_t(name ? name->width() : 0) + 8, .y = 40, .slanted = true});
    auto head = ShareSmallUICard::create();
    head->initSmallHeroUiData(hero, host_);
    head->setX(860);
    head->setY(20);
    dynamic_->addChild(head);
    dynamic_->addText({.text = text("UI_ARTIFACT_STRENGTHEN_LEVEL_TXT"), .fontSize = 20, .x = 340, .y = 120});
    // At the top level the two bars span both columns: their figures stand where the next level's would.
    const int32_t figureX = max_ ? NEXT_FIGURE_X : CUR_FIGURE_X;
    currentFigures_ = {
        dynamic_->addText({.text = "+" + std::to_string(a.strengthenLevel), .fontSize = 20, .x = figureX, .y = 120, .align = 2}),
        nullptr};
    dynamic_->addText({.text = text("UI_ARTIFACT_COMMON_ATTRIBUTES_PCT_TXT"), .fontSize = 20, .x = 340, .y = 170});
    currentFigures_[1] = dynamic_->addText({.text = ArtifactLook::wholePercent(a.addPercent), .fontSize = 20, .x = figureX, .y = 170, .align = 2});
    // Done before the return for null data, so the box and protection cards of the previous
    // artifact disappear in that case too.
    protectBox_->setVisible(false);
    drawProtectCosts();
    if (!data) return;
    dynamic_->addText({.text = text("UI_NEXT_LEVEL"), .fontSize = 20, .x = 660, .y = 120});
    dynamic_->addText({.text = "+" + std::to_string(data->nextStrengthenLevel), .fontSize = 20, .color = ColorUtil::green(),
                       .x = NEXT_FIGURE_X, .y = 120, .align = 2});
    dynamic_->addText({.text = ArtifactLook::wholePercent(data->nextAddPercent), .fontSize = 20, .color = ColorUtil::green(),
                       .x = NEXT_FIGURE_X, .y = 170, .align = 2});
    success_ = dynamic_->addText({.text = StringTableManager::replaceString2(text("UI_ARTIFACT_STRENGTHENSUCCESS_PCT"), "$pct",
                                                                            std::to_string(ArtifactLook::roundPercent(a.strengthenSuccessPct))),
                                  .fontSize = 20, .x = 560, .y = 240});
    const size_t n = data->consumeList.size();
    // One card starts at 560 + 110 = 670, two at 615, three at 560. propEnough() repeats this
    // formula to place its shades and drawProtectCosts() builds on it, so a change has to be made
    // in all three.
    const double first = CARDS_X + int32_t((STRIP_W - double(n) * CARD_STEP) / 2);
    for (size_t i = 0; i < n; ++i) {
        auto card = ShareSmallUICard::create();
        auto amount = card->initNumRewardUiData(data->consumeList[i], host_);
        card->setX(first + CARD_STEP * double(i));
        card->setY(CARDS_Y);
        dynamic_->addChild(card);
        // One entry per cost in list order, null included, because propEnough() pairs amounts and
        // costs by index.
        amounts_.push_back(amount);
    }
    button_ = button(text("UI_ARTIFACT_STRENGTHEN_BTN"), 200, 625, 440);
    button_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onStrengthen(); }));
    button_->setVisible(!max_);
    protectBox_->setVisible(data->isWillFail && !max_);
    // Brings back the last choice, so a tick survives the rebuild after an attempt.
    protect_->setSelect(protectBl_);
    // Drawn a second time because the box may have become visible since the first call, and the
    // cards depend on that.
    drawProtectCosts();
    propEnough();
}

// A null list and an empty one are different: hasTop_ remembers which it was, and propEnough()
// hands on a null pointer only for the first. The list is copied, so the caller's may go away.
void ArtifactStrengthen::initTopAry(const RewardUiDataList* list) {
    hasTop_ = list != nullptr;
    top_ = list ? *list : RewardUiDataList{};
    if (data_) propEnough();
}

void ArtifactStrengthen::propEnough() {
    marks_->removeChildren();
    short_.clear();
    if (!data_) return;
    auto shade = [this](double x) {
        auto dark = gpu::Quad::create(90, 90, 0x000000);
        dark->setAlpha(0.7);
        // The shade covers the card, so it lets touches through.
        dark->setTouchable(false);
        dark->setX(x);
        dark->setY(CARDS_Y);
        marks_->panelTopLayer()->addChild(dark);
    };
    // Starts true, so with no costs at all the button is enabled.
    bool all = true;
    const size_t n = data_->consumeList.size();
    const double first = CARDS_X + int32_t((STRIP_W - double(n) * CARD_STEP) / 2);
    for (size_t i = 0; i < n; ++i) {
        const auto& c = data_->consumeList[i];
        const bool ok = ArtifactLook::covered(c, hasTop_ ? &top_ : nullptr);
        short_.push_back(!ok);
        all = all && ok;
        if (i < amounts_.size() && amounts_[i] && c && c->designAmount != 0) {
            // Replaces the card's own amount text with the bare required number, without any
            // fraction; a required amount of 0 leaves the text as it was.
            amounts_[i]->setText(std::to_string(int64_t(c->designAmount)));
            amounts_[i]->setColor(ok ? ColorUtil::white() : ColorUtil::red());
        }
        if (!ok) shade(first + CARD_STEP * double(i));
    }
    // The protection costs come from the bag, which the top bar does not carry.
    if (protectCounts())
        for (size_t i = 0; i < data_->protectConsumeList.size() && i < protectX_.size(); ++i) {
            const auto& c = data_->protectConsumeList[i];
            const bool ok = !c || c->curAmount >= c->designAmount;
            all = all && ok;
            // No shade is added here, since drawProtectCosts() already greyed the card; only the
            // number changes colour.
            if (protectAmounts_[i]) protectAmounts_[i]->setColor(ok ? ColorUtil::white() : ColorUtil::red());
        }
    if (button_) button_->setEnabled(all);
}

void ArtifactStrengthen::showStrengthenResult(bool success) {
    ani_->removeChildren();
    // A reference to the member, so each movie is created on its first use and kept for later
    // results.
    auto& mc = success ? successMc_ : failMc_;
    if (!mc) {
        auto info = UIXmlInfoManager::instance().readCommonInfoMulti(success ? SUCCESS_MOVIE : FAIL_MOVIE);
        mc = MultiLayerMc::createFromXmlInfo(info, host_ ? host_->mapPanelToAtlas() : nullptr);
        mc->autoRemove = true;
        mc->setTouchable(false);
        mc->setX(-197);
        mc->setY(-120);
    }
    ani_->panelTopLayer()->addChild(mc);
}

// Answers 1 for success, 0 for failure and -1 for neither, judged by whether a movie currently has
// a parent.
int32_t ArtifactStrengthen::resultShown() const {
    auto on = [](const MultiLayerMcPtr& mc) { return mc && mc->parent(); };
    return on(successMc_) ? 1 : on(failMc_) ? 0 : -1;
}

void ArtifactStrengthen::hide() {
    if (card_) card_->dispose();
    card_.reset();
}

void ArtifactStrengthen::dispose() {
    // A movie that is not on display has no parent that could release it, so both are disposed
    // through their members.
    for (auto* mc : {successMc_.get(), failMc_.get()})
        if (mc) mc->dispose();
    hide();
    if (button_) button_->dispose();
    ArtifactLayer::dispose();
}

}  // namespace vt
