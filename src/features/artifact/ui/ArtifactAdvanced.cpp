/*
 * Draws a hero's artifact with the needs of its next advance and keeps the button's enabled state
 * in step with them. showArtifactAdvanced rebuilds the changing parts from the hero and the record
 * and, given a record, ends in costCheck; initTopAry and refreshMoney later rerun costCheck alone
 * on what is already drawn. That works because figures_ and cardX_ hold one entry per non-null
 * cost, in list order. conditions_ is settled while drawing and merely read by costCheck, so a
 * changed hero needs a new showArtifactAdvanced call. With a null record the card and a
 * description are drawn without cost or button.
 */
#include "features/artifact/ui/ArtifactAdvanced.h"

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "features/artifact/ArtifactModule.h"
#include "features/artifact/ui/ArtifactAdvancedMultiLayerMc.h"
#include "features/artifact/ui/ArtifactLook.h"
#include "model/tables/HeroContainer.h"
#include "platform/gpu/Quad.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareLargeUICard.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
constexpr double ROW_X = 560, ROW_Y = 380, ROW_STEP = 105, ROW_W = 420;
// The header: the name and its level figures as one line centred over the layer.
constexpr int32_t HEADER_MID = 505, HEADER_Y = 20, LEVEL_GAP = 6;
}  // namespace

std::shared_ptr<ArtifactAdvanced> ArtifactAdvanced::create(GpuContentDisplayBase* host) {
    auto d = std::make_shared<ArtifactAdvanced>(host);
    d->build();
    return d;
}

// Builds the parts that live as long as the layer. The covers are added after the cards' layer and
// the movie's layer after both, so the dark squares lie over the cards and the movie over the
// squares.
void ArtifactAdvanced::build() {
    addCommonBg(host_, {.width = 1010, .height = 575, .x = 0, .y = 0});
    addUIGrid3(host_, {.texture = "black_arrow_grid9_0", .width = 980, .height = 65, .x = 15, .y = 8});
    dynamic_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(dynamic_);
    conditionPart_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(conditionPart_);
    covers_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(covers_);
    closing_ = closingPart(text("UI_ARTIFACT_ADVANCED_MAX_TXT"), 24, ColorUtil::tips());
    ani_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(ani_);
}

// May come before or after showArtifactAdvanced: button_ is null until a record has been shown, so
// the flag is kept in max_ and applied again when the next button is built.
void ArtifactAdvanced::isAdvancedMax(bool max) {
    max_ = max;
    closing_->setVisible(max);
    conditionPart_->setVisible(!max);
    covers_->setVisible(!max);
    if (button_) button_->setVisible(!max);
}

void ArtifactAdvanced::showArtifactAdvanced(const HeroUiDataPtr& hero, const ArtifactAdvancedUiDataPtr& data) {
    // A hero without an artifact leaves the earlier picture standing.
    if (!hero || !hero->artifact) return;
    hero_ = hero;
    data_ = data;
    dynamic_->removeChildren();
    covers_->removeChildren();
    figures_.clear();
    cardX_.clear();
    if (card_) card_->dispose();
    // The button sits on the layer itself, not in dynamic_, so removeChildren misses it; it has to
    // be taken off by hand or each show would stack another.
    if (button_) {
        removeChild(button_);
        button_->dispose();
        button_.reset();
    }
    const auto& a = *hero->artifact;
    nameText_ = dynamic_->addText({.text = a.name, .fontSize = 24, .color = ColorUtil::yellow(), .x = 0, .y = HEADER_Y + 6});
    levelText_ = dynamic_->addNumber({.text = "+" + std::to_string(a.strengthenLevel), .fontSize = 32, .color = ColorUtil::yellow(),
                                      .x = 0, .y = HEADER_Y});
    // The widths are known once the fields exist, so both start at 0 and are moved afterwards. A
    // name 120 wide and a level 48 wide make 174 with the gap: left is 505 - 87 = 418 and the
    // level starts at 544.
    if (nameText_ && levelText_) {
        const int32_t nameW = int32_t(nameText_->width()), levelW = int32_t(levelText_->width());
        const int32_t left = HEADER_MID - (nameW + LEVEL_GAP + levelW) / 2;
        nameText_->setX(left);
        levelText_->setX(left + nameW + LEVEL_GAP);
    }
    // Needs hero_ and data_ set above and has to precede costCheck, which reads conditions_. With
    // no record it clears the old rows and gives false.
    conditions_ = drawConditions();
    card_ = ShareLargeUICard::create();
    card_->initArtifactUiData(hero->artifact, host_);
    card_->setX(data ? 30 : 10);
    card_->setY(70);
    dynamic_->addChild(card_);
    if (!data) {
        dynamic_->addText({.text = a.description, .fontSize = 20, .color = ColorUtil::tips(), .x = 340, .y = 90,
                           .multilineW = 360, .leading = 6, .maxHeight = 120});
        return;
    }
    dynamic_->addText({.text = data->description, .fontSize = 20, .color = ColorUtil::tips(), .x = 340, .y = 80,
                       .multilineW = 430, .leading = 8, .maxHeight = 125});
    // The hero's head in its pale frame beside the card.
    if (auto frame = dynamic_->addUIGrid9(host_, {.texture = "white_grid9_0", .width = HEAD_FRAME_W, .height = HEAD_FRAME_H,
                                                  .x = HEAD_X - 10, .y = HEAD_Y - 10}))
        frame->setAlpha(0.25);
    auto head = ShareSmallUICard::create();
    head->initSmallHeroUiData(hero, host_);
    head->setX(HEAD_X);
    head->setY(HEAD_Y);
    dynamic_->addChild(head);
    dynamic_->addTopChild(host_, {.texture = "money_icon", .x = 560, .y = 500});
    // Money is a plain figure, so it is left out of the count that centres the card row. Two
    // cards: (420 - 210) / 2 = 105, the first at 665. Four fill the row exactly from 560; five
    // start it at 508, left of ROW_X.
    size_t items = 0;
    for (const auto& c : data->consumeList)
        if (c && c->type != Constant::ITEM_TYPE_CURRENCY_MONEY) ++items;
    double x = ROW_X + int32_t((ROW_W - double(items) * ROW_STEP) / 2);
    for (const auto& c : data->consumeList) {
        if (!c) continue;
        if (c->type == Constant::ITEM_TYPE_CURRENCY_MONEY) {
            // The cast drops the decimals to_string would print for a double: "1500", not
            // "1500.000000".
            figures_.push_back(dynamic_->addText({.text = std::to_string(int64_t(c->designAmount)), .fontSize = 22,
                                                  .x = 600, .y = 505}));
            // -1 marks a cost without a card, so costCheck draws no dark square for it while the
            // index still lines up with figures_.
            cardX_.push_back(-1);
            continue;
        }
        auto card = ShareSmallUICard::create();
        figures_.push_back(card->initNumRewardUiData(c, host_));
        card->setX(x);
        card->setY(ROW_Y);
        dynamic_->addChild(card);
        cardX_.push_back(x);
        x += ROW_STEP;
    }
    button_ = button(text("UI_ARTIFACT_ADVANCED_BTN"), 170, 760, 480);
    // hero_ is read at the click, not captured, so the event carries the hero of the latest show.
    button_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        raise(std::make_shared<ArtifactDevelopEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_ADVANCED_BTN_CLICK, hero_));
    }));
    button_->setVisible(!max_);
    costCheck();
}

// Redraws the condition rows and returns whether all three hold. rows_ keeps the single results in
// drawing order: quality, stars, strengthen level.
bool ArtifactAdvanced::drawConditions() {
    conditionPart_->removeChildren();
    rows_.clear();
    if (!data_ || !hero_ || !hero_->artifact) return false;
    // A dark title strip over a light panel holding the three rows.
    if (auto strip = conditionPart_->addUIGrid9(host_, {.texture = "gray_grid9_0", .width = 420, .height = 32, .x = 550, .y = 226}))
        strip->setAlpha(0.45);
    if (auto pane = conditionPart_->addUIGrid9(host_, {.texture = "white_grid9_0", .width = 420, .height = 94, .x = 550, .y = 260}))
        pane->setAlpha(0.2);
    conditionPart_->addText({.text = text("UI_ARTIFACT_ADVANCED_CONDITION_TXT"), .fontSize = 20, .color = ColorUtil::yellow(),
                             .x = 560, .y = 230});
    // The record gives a strengthen level, not a quality; the table turns it into the quality the
    // hero is compared with. Reaching a threshold exactly is enough in all three rows.
    const int32_t q = HeroContainer::instance()->readQuality(data_->heroStrengthNeedLevel);
    const struct {
        std::string text;
        bool met;
    } lines[] = {
        {text("UI_ARTIFACT_OPEN_CONDITION_TXT_01") + UIUtil::getQualityTxt(q), hero_->quality >= q},
        {StringTableManager::replaceString2(text("UI_ARTIFACT_OPEN_CONDITION_TXT_02"), "$star", std::to_string(data_->heroStarNeedLevel)),
         hero_->star >= data_->heroStarNeedLevel},
        {StringTableManager::replaceString2(text("UI_ARTIFACT_ADVANCED_CONDITION_TXT_02"), "$num", std::to_string(data_->strengthNeedLevel)),
         hero_->artifact->strengthenLevel >= data_->strengthNeedLevel},
    };
    bool all = true;
    for (size_t i = 0; i < 3; ++i) {
        // The rows start at 265, 293 and 321, inside the pane that spans 260 to 354.
        const double y = 265 + 28.0 * double(i);
        if (lines[i].met) conditionPart_->addTopChild(host_, {.texture = "accord_icon", .x = 560, .y = y});
        conditionPart_->addText({.text = lines[i].text, .fontSize = 20, .color = lines[i].met ? ColorUtil::green() : ColorUtil::red(),
                                 .x = 590, .y = int32_t(y)});
        rows_.push_back(lines[i].met);
        all = all && lines[i].met;
    }
    return all;
}

// A null list and an empty one differ: hasTop_ keeps them apart, and costCheck then hands
// ArtifactLook::covered a null instead of an empty list. The vector is copied, but its entries
// stay shared with the caller.
void ArtifactAdvanced::initTopAry(const RewardUiDataList* list) {
    hasTop_ = list != nullptr;
    top_ = list ? *list : RewardUiDataList{};
    if (data_) costCheck();
}

// Writes the balance into the money entries of both lists, so the cost check finds it in either.
// The entries are shared pointers, so other holders of the same records see the new amount too.
void ArtifactAdvanced::refreshMoney(double money) {
    if (!data_) return;
    for (const auto& c : data_->consumeList)
        if (c && c->type == Constant::ITEM_TYPE_CURRENCY_MONEY) c->curAmount = money;
    for (auto& e : top_)
        if (e && e->type == Constant::ITEM_TYPE_CURRENCY_MONEY) e->curAmount = money;
    costCheck();
}

void ArtifactAdvanced::costCheck() {
    covers_->removeChildren();
    short_.clear();
    if (!data_) return;
    bool all = true, moneyOk = true;
    size_t i = 0;
    // i counts the non-null costs, as the drawing loop did. Skipping a null has to leave it
    // unchanged, or figures and squares would shift to the wrong cost.
    for (const auto& c : data_->consumeList) {
        if (!c) continue;
        const bool ok = ArtifactLook::covered(c, hasTop_ ? &top_ : nullptr);
        short_.push_back(!ok);
        all = all && ok;
        if (c->type == Constant::ITEM_TYPE_CURRENCY_MONEY) moneyOk = moneyOk && ok;
        // A cost of 0 keeps the text and colour it was drawn with.
        if (i < figures_.size() && figures_[i] && c->designAmount != 0) {
            figures_[i]->setText(std::to_string(int64_t(c->designAmount)));
            figures_[i]->setColor(ok ? ColorUtil::white() : ColorUtil::red());
        }
        // The square is made untouchable so that it does not take touches meant for the card under
        // it.
        if (!ok && i < cardX_.size() && cardX_[i] >= 0) {
            auto dark = gpu::Quad::create(90, 90, 0x000000);
            dark->setAlpha(0.7);
            dark->setTouchable(false);
            dark->setX(cardX_[i]);
            dark->setY(ROW_Y);
            covers_->panelTopLayer()->addChild(dark);
        }
        ++i;
    }
    // A cost without a money entry has no money term.
    if (button_) button_->setEnabled(all && moneyOk && conditions_);
}

void ArtifactAdvanced::showAdvancedSuccess(int32_t level) {
    // The movie is built once and reused. With autoRemove it leaves its parent at its end, so each
    // success adds it again; removeChildren first drops a run that is still showing.
    if (!movie_) {
        movie_ = ArtifactAdvancedMultiLayerMc::createPath(host_ ? host_->mapPanelToAtlas() : nullptr);
        movie_->autoRemove = true;
        movie_->setTouchable(false);
        movie_->setX(8);
        movie_->setY(8);
    }
    successLevel_ = level;
    movie_->advancedLevel(level);
    ani_->removeChildren();
    ani_->panelTopLayer()->addChild(movie_);
}

// successLevel_ keeps the last rank after the movie has ended, so the movie's parent decides
// whether the rank still counts as shown.
int32_t ArtifactAdvanced::successShown() const { return movie_ && movie_->parent() ? successLevel_ : 0; }

// Resetting card_ lets a second call, or the one from dispose, pass without disposing the card
// twice. data_ stays, so cost refreshes still work on a hidden layer.
void ArtifactAdvanced::hide() {
    if (card_) card_->dispose();
    card_.reset();
}

void ArtifactAdvanced::dispose() {
    if (movie_) movie_->dispose();
    hide();
    if (button_) button_->dispose();
    ArtifactLayer::dispose();
}

}  // namespace vt
