/*
 * Shows a hero's artifact in one of two states: activated, with its rolled attributes and the
 * price of a reset, or not yet activated, with the hero's card and the activation conditions.
 * showArtifact redraws everything and ends in propEnough, which judges the button that belongs to
 * the state. Later news takes shorter paths: initTopAry reruns propEnough, refreshAttributes
 * redraws the rows. Hence the separate layers: check_ and rows_ can each be cleared and refilled
 * without touching the cards and texts in dynamic_.
 */
#include "features/artifact/ui/ArtifactDetail.h"

#include <cmath>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "features/artifact/ArtifactModule.h"
#include "features/artifact/ui/ArtifactLook.h"
#include "model/tables/HeroContainer.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareLargeUICard.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIPropNum.h"

namespace vt {

namespace {

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// The reset cost stands left of the reset button (at 720, 440), on its middle.
constexpr double COST_X = 600, COST_Y = 455;

// Types other than 2, 3 and 4 give an empty string, not null, so drawRows can test the first
// character. rowName has to know the same types, as it is asked only after rowIcon has given a
// picture.
const char* rowIcon(int32_t type) { return type == 3 ? "attack_icon" : type == 4 ? "defence_icon" : type == 2 ? "hp_icon" : ""; }
const char* rowName(int32_t type) { return type == 3 ? "UI_PROP_ATTACK" : type == 4 ? "UI_PROP_ARMOR" : type == 2 ? "UI_PROP_HP_MAX" : ""; }

}  // namespace

std::shared_ptr<ArtifactDetail> ArtifactDetail::create(GpuContentDisplayBase* host) {
    auto d = std::make_shared<ArtifactDetail>(host);
    d->build();
    return d;
}

void ArtifactDetail::build() {
    addCommonBg(host_, {.width = 1010, .height = 575, .x = 0, .y = 0});
    // The title strip under the name line, as on every layer of the screen.
    addUIGrid3(host_, {.texture = "black_arrow_grid9_0", .width = 980, .height = 65, .x = 15, .y = 8});
    dynamic_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(dynamic_);
    check_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(check_);
    rows_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(rows_);
    activate_ = button(text("UI_ARTIFACT_ACTIVATION_BTN"), 242, 680, 440);
    activate_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        raise(std::make_shared<ArtifactDevelopEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_DETAIL_ACTIVATION_CLICK, hero_));
    }));
    reset_ = button(text("UI_ARTIFACT_RESET_PROP_BTN"), 200, 720, 440);
    reset_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        raise(std::make_shared<ArtifactDevelopEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_DETAIL_RESET_ATTRIBUTES_CLICK, hero_));
    }));
    // Both stay disabled until propEnough has judged a hero, as hero_ is still null here and the
    // click events carry it.
    activate_->setEnabled(false);
    reset_->setEnabled(false);
}

void ArtifactDetail::showArtifact(const HeroUiDataPtr& hero) {
    if (!hero || !hero->artifact) return;
    hero_ = hero;
    dynamic_->removeChildren();
    // Only the activated state fills this field again; without the reset it would still point at
    // text of the removed picture.
    levelText_.reset();
    rows_->removeChildren();
    rowFields_.clear();
    // The loop goes over the members' addresses so that reset empties the members themselves.
    // heroCard_ is refilled only for an artifact not yet activated, and a stale pointer would be
    // disposed again by hide.
    for (auto* c : {&card_, &heroCard_})
        if (*c) {
            (*c)->dispose();
            c->reset();
        }
    const auto& a = *hero->artifact;
    card_ = ShareLargeUICard::create();
    card_->initArtifactUiData(hero->artifact, host_);
    card_->setX(30);
    card_->setY(50);
    dynamic_->addChild(card_);
    // The flag decides here which button shows; whether it can be pressed is left to propEnough.
    activate_->setVisible(!a.isActivation);
    reset_->setVisible(a.isActivation);
    if (a.isActivation) {
        // The name, then its strengthen level in the slanted figures.
        auto name = dynamic_->addText({.text = a.name, .fontSize = 26, .color = ColorUtil::yellow(), .x = 340, .y = 40});
        // The level follows the measured name: a name 130 wide puts it at 340 + 130 + 8 = 478. A
        // missing name field counts as width 0.
        levelText_ = dynamic_->addNumber({.text = "+" + std::to_string(a.strengthenLevel), .fontSize = 28,
                                          .color = ColorUtil::yellow(), .x = 340 + int32_t(name ? name->width() : 0) + 8,
                                          .y = 40, .slanted = true});
        auto head = ShareSmallUICard::create();
        head->initSmallHeroUiData(hero, host_);
        head->setX(860);
        head->setY(20);
        dynamic_->addChild(head);
        dynamic_->addText({.text = a.description, .fontSize = 20, .color = ColorUtil::tips(), .x = 340, .y = 90,
                           .multilineW = 430, .leading = 8, .maxHeight = 125});
        dynamic_->addText({.text = text("UI_ARTIFACT_COMMON_ATTRIBUTES_PCT_TXT"), .fontSize = 20, .x = 340, .y = 230});
        dynamic_->addText({.text = ArtifactLook::wholePercent(a.addPercent), .fontSize = 20, .color = ColorUtil::green(),
                           .x = 640, .y = 230, .align = 2});
        drawRows();
    } else {
        dynamic_->addText({.text = a.name, .fontSize = 26, .color = ColorUtil::yellow(), .x = 340, .y = 40});
        heroCard_ = ShareLargeUICard::create();
        heroCard_->initHeroUiData(hero, host_);
        heroCard_->setX(340);
        heroCard_->setY(90);
        dynamic_->addChild(heroCard_);
        dynamic_->addText({.text = text("UI_ARTIFACT_ACTIVATION_CONDITION_TXT"), .fontSize = 22, .color = ColorUtil::yellow(),
                           .x = 680, .y = 120});
        dynamic_->addTopChild(host_, {.texture = "money_icon", .x = 690, .y = 380});
    }
    // Comes last because it reads hero_ and sets the enabled state of the button made visible
    // above.
    propEnough();
}

void ArtifactDetail::initTopAry(const RewardUiDataList* list) {
    hasTop_ = list != nullptr;
    top_ = list ? *list : RewardUiDataList{};
    // Before the first hero there is nothing to price; the list waits in top_ until showArtifact
    // runs.
    if (hero_) propEnough();
}

void ArtifactDetail::refreshAttributes(const std::shared_ptr<std::vector<AttributeValue>>& rolls) {
    if (!hero_ || !hero_->artifact) return;
    // The rolls go into the hero's own artifact record, so other holders of it see them and a
    // later showArtifact of this hero draws them. The vector is shared, not copied; a null one
    // leaves the rows empty.
    hero_->artifact->attributes = rolls;
    drawRows();
}

void ArtifactDetail::drawRows() {
    rows_->removeChildren();
    rowFields_.clear();
    if (!hero_ || !hero_->artifact || !hero_->artifact->attributes) return;
    const double p = hero_->artifact->addPercent;
    const auto& rolls = *hero_->artifact->attributes;
    for (size_t i = 0; i < rolls.size(); ++i) {
        const auto& r = rolls[i];
        // Rows stand 48 apart: 280, 328, 376. A type without an icon also gets no name, but keeps
        // its place and its two figures.
        const double y = 280 + 48.0 * double(i);
        if (*rowIcon(r.type)) {
            rows_->addTopChild(host_, {.texture = rowIcon(r.type), .x = 340, .y = y});
            rows_->addText({.text = text(rowName(r.type)), .fontSize = 20, .color = ColorUtil::yellow(), .x = 380, .y = int32_t(y) + 7});
        }
        auto value = rows_->addText({.text = std::to_string(int64_t(std::trunc(r.value))), .fontSize = 20, .x = 560,
                                     .y = int32_t(y) + 7, .align = 2});
        // The bonus is taken from the unrounded roll and rounded down afterwards. A roll of 45.6
        // with addPercent 0.75 shows "45" and "+34" (34.2); starting from the shown 45 would give
        // 33.
        auto bonus = rows_->addText({.text = "+" + std::to_string(int64_t(std::floor(r.value * p))), .fontSize = 20,
                                     .color = ColorUtil::green(), .x = 640, .y = int32_t(y) + 7, .align = 2});
        rowFields_.emplace_back(value, bonus);
    }
}

// Reads back the drawn texts, the value first and the bonus with its plus sign second. A missing
// field or text becomes an empty string, so the pairs still match the rolls by index.
std::vector<std::pair<std::string, std::string>> ArtifactDetail::rowTexts() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [v, b] : rowFields_)
        out.emplace_back(v ? v->text().value_or("") : "", b ? b->text().value_or("") : "");
    return out;
}

// Redraws the price or the conditions and enables or disables the matching button. It runs again
// for every new hero and list, so it first drops the former cost and the field pointers, which
// would otherwise outlive the cleared layer.
void ArtifactDetail::propEnough() {
    check_->removeChildren();
    if (cost_) cost_->dispose();
    cost_.reset();
    costText_.reset();
    conditions_.clear();
    if (!hero_ || !hero_->artifact) return;
    const auto& a = *hero_->artifact;
    if (a.isActivation) {
        // Only the first entry of the reset list is priced. A missing price disables the button;
        // it does not make the reset free.
        RewardUiDataPtr cost = a.attributeResetList && !a.attributeResetList->empty() ? a.attributeResetList->front() : nullptr;
        if (!cost) {
            reset_->setEnabled(false);
            return;
        }
        // An amount equal to the price is enough: 50 owned against 50 needed enables the reset, 49
        // does not.
        const double owned = ArtifactLook::ownedOf(hasTop_ ? &top_ : nullptr, cost->rewardDataID);
        const bool enough = owned >= cost->designAmount;
        // The needed amount with the cost's own icon (money, cash or the item's mini picture), red when short.
        cost_ = UIPropNum::create(cost, false, enough, false, 22);
        cost_->setX(COST_X);
        cost_->setY(COST_Y);
        check_->addChild(cost_);
        costText_ = cost_->numTxt();
        reset_->setEnabled(enough);
        return;
    }
    const auto& cond = a.activationCondition;
    // An artifact without a condition record cannot be activated from here, and no condition rows
    // are drawn.
    if (!cond) {
        activate_->setEnabled(false);
        return;
    }
    // The condition holds a strengthen level; the table turns it into the quality the hero must at
    // least have.
    const int32_t q = HeroContainer::instance()->readQuality(cond->strengthenLevel);
    const bool qualityMet = hero_->quality >= q, starMet = hero_->star >= cond->starLevel;
    conditions_.push_back(check_->addText({.text = text("UI_ARTIFACT_OPEN_CONDITION_TXT_01") + UIUtil::getQualityTxt(q),
                                           .fontSize = 20, .color = qualityMet ? ColorUtil::green() : ColorUtil::red(),
                                           .x = 690, .y = 170}));
    conditions_.push_back(check_->addText(
        {.text = StringTableManager::replaceString2(text("UI_ARTIFACT_OPEN_CONDITION_TXT_02"), "$star", std::to_string(cond->starLevel)),
         .fontSize = 20, .color = starMet ? ColorUtil::green() : ColorUtil::red(), .x = 690, .y = 210}));
    // The first money entry sets the price. Without one it stays 0, which a balance of 0 already
    // covers.
    double money = 0;
    for (const auto& c : cond->consumeList)
        if (c && c->type == Constant::ITEM_TYPE_CURRENCY_MONEY) {
            money = c->designAmount;
            break;
        }
    // The balance comes from the top bar here, not from top_. dynamic_cast gives null for a
    // missing or different panel; the balance then counts as 0, and a positive price keeps the
    // activation disabled.
    auto* top = dynamic_cast<PanelTop*>(host_ ? host_->topPanel() : nullptr);
    const double owned = top ? top->money() : 0;
    costText_ = check_->addText({.text = std::to_string(int64_t(money)), .fontSize = 22,
                                 .color = owned >= money ? ColorUtil::white() : ColorUtil::red(), .x = 740, .y = 384});
    activate_->setEnabled(qualityMet && starMet && owned >= money);
}

// Frees the large cards only. hero_ and cost_ survive, so initTopAry can still reprice a hidden
// layer, while the cards return with the next showArtifact.
void ArtifactDetail::hide() {
    for (auto* c : {&card_, &heroCard_})
        if (*c) {
            (*c)->dispose();
            c->reset();
        }
}

// The cost and the two buttons are still held after hide, so they are disposed here, ahead of the
// base layer's own dispose.
void ArtifactDetail::dispose() {
    hide();
    if (cost_) cost_->dispose();
    cost_.reset();
    if (activate_) activate_->dispose();
    if (reset_) reset_->dispose();
    ArtifactLayer::dispose();
}

}  // namespace vt
