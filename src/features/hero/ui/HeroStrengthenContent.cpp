/*
 * Draws the strengthen preview of a hero: present quality and growth beside the next ones, the
 * materials, the skill, the level needed and the money cost. The fixed parts live in one layer,
 * and a child layer is emptied and refilled by each new preview, which needs the hero set
 * beforehand. The preview settles level and materials first, then the cost brings in the top bar's
 * money, and together they decide the button. Presses leave as events through the frame's panel.
 * At the highest grade a notice layer replaces the whole preview until new data arrives.
 */
#include "features/hero/ui/HeroStrengthenContent.h"

#include <cmath>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "features/hero/HeroModule.h"
#include "features/hero/ui/PanelHero.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/SimpleButtonUiData.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/WidgetTint.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {
constexpr int32_t BG_W = 587, BG_H = 575;
constexpr int32_t CUR_X = 200, NEXT_X = 420, ROW_Y = 120, ROW_DY = 50;
// A material entry of this type becomes the money cost instead of a card.
constexpr int32_t TYPE_MONEY = 100;
// ICONS, LABELS and ATTRIBUTES are read with the same row index, so a change of order has to be
// made in all three.
const char* const ICONS[3] = {"attack_icon", "defence_icon", "hp_icon"};
const char* const LABELS[3] = {"UI_PROP_ATTACK", "UI_PROP_ARMOR", "UI_PROP_HP_MAX"};
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// The whole part of a present value above 0; none otherwise.
std::optional<int64_t> shown(const std::map<int32_t, double>& a, int32_t id) {
    auto it = a.find(id);
    // The negated comparison also turns away NaN, which a plain test for zero or less would let
    // through.
    if (it == a.end() || !(it->second > 0) || !std::isfinite(it->second)) return std::nullopt;
    // The cap keeps the cast within int64_t and below 2^53, where a double still holds whole
    // numbers exactly. 12.9 gives 12, and 0.5 gives a present 0, not an absent value.
    return static_cast<int64_t>(std::trunc(std::min(it->second, 9e15)));
}
}  // namespace

std::shared_ptr<HeroStrengthenContent> HeroStrengthenContent::create(HeroContent* frame) {
    auto c = std::make_shared<HeroStrengthenContent>(frame);
    c->build();
    return c;
}

void HeroStrengthenContent::build() {
    addCommonBg(frame_, {.width = BG_W, .height = BG_H});
    common_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(common_);
    common_->addText({.text = text("UI_HERO_CUR_STRENGTHEN_LEVEL"), .fontSize = 22, .x = CUR_X, .y = 40, .align = 1});
    common_->addText({.text = text("UI_HERO_NEXT_STRENGTHEN_LEVEL"), .fontSize = 22, .color = ColorUtil::pureYellow(),
                      .x = NEXT_X, .y = 40, .align = 1});
    for (int i = 0; i < 3; ++i) {
        const int32_t y = ROW_Y + ROW_DY * i;
        common_->addTopChild(frame_, {.texture = ICONS[i], .x = 30, .y = double(y)});
        common_->addText({.text = text(LABELS[i]), .fontSize = 20, .color = ColorUtil::yellow(), .x = 70, .y = y + 6});
    }
    common_->addUIGrid3(frame_, {.texture = "arrow_grid9_0", .width = BG_W - 60, .height = 120, .x = 30, .y = 300});
    button_ = std::dynamic_pointer_cast<UISimpleButton>(
        common_->addButton(frame_, {.text = text("UI_STRENGTHEN_BTN_TXT"), .x = BG_W / 2 - 90, .y = BG_H - 110, .width = 180}));
    if (button_) button_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onStrengthen(); }));
    // Being a child of common_, this layer leaves and returns with it when the notice is swapped
    // in and out.
    dynamic_ = std::make_shared<GpuLayerDisplayBase>();
    common_->addChild(dynamic_);
    // Built here but not attached; heroStrengthenMax() adds it.
    max_ = std::make_shared<GpuLayerDisplayBase>();
    max_->addTopChild(frame_, {.texture = "fx_bg", .x = BG_W / 2.0 - 200, .y = BG_H / 2.0 - 40});
    max_->addText({.text = text("UI_HERO_STRENGTHEN_MAX_TXT"), .fontSize = 24, .color = ColorUtil::tips(),
                   .x = BG_W / 2, .y = BG_H / 2 - 12, .align = 1});
}

// A grade of 0 or less leaves the quality name bare; grade 2 appends "+2".
std::string HeroStrengthenContent::qualityText(int32_t quality, int32_t grade) {
    return UIUtil::getQualityTxt(quality) + (grade > 0 ? "+" + std::to_string(grade) : "");
}

void HeroStrengthenContent::setStrengthenNextData(const StrengthenUiDataPtr& data) {
    // The swap back from the notice comes before the data check, so even a null preview brings the
    // common layer back, with whatever it last drew.
    if (maxShown_) {
        removeChild(max_);
        addChild(common_);
        maxShown_ = false;
    }
    if (!data || !hero_) return;
    materials_ = data->strengthenMaterial;
    dynamic_->removeChildren();
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    // Holds four entries, the quality and then the three rows; a row without a value keeps its
    // place as an empty string.
    current_ = {qualityText(hero_->quality, hero_->strengthenLv)};
    next_.clear();
    dynamic_->addText({.text = current_[0], .fontSize = 22, .color = UIUtil::getColor(hero_->quality), .x = CUR_X, .y = 76, .align = 1});
    for (int i = 0; i < 3; ++i) {
        auto v = shown(hero_->attributes, ATTRIBUTES[i]);
        current_.push_back(v ? "+" + std::to_string(*v) : "");
        if (v) dynamic_->addNumber({.text = current_.back(), .fontSize = 22, .x = CUR_X, .y = ROW_Y + ROW_DY * i + 6, .align = 1});
    }
    if (const auto& n = data->nextHero) {
        next_.push_back(qualityText(n->quality, n->strengthenLv));
        dynamic_->addText({.text = next_[0], .fontSize = 22, .color = UIUtil::getColor(n->quality), .x = NEXT_X, .y = 76, .align = 1});
        for (int i = 0; i < 3; ++i) {
            auto nv = shown(n->attributes, ATTRIBUTES[i]);
            auto cv = shown(hero_->attributes, ATTRIBUTES[i]);
            // The gain is the difference of the two truncated values, so it agrees with the
            // numbers on screen: 120.7 to 150.2 shows +30 (150 - 120), not 29.5. A value the hero
            // lacks now counts as 0.
            next_.push_back(nv ? "+" + std::to_string(*nv - cv.value_or(0)) : "");
            if (nv)
                dynamic_->addNumber({.text = next_.back(), .fontSize = 22, .color = ColorUtil::green(), .x = NEXT_X,
                                     .y = ROW_Y + ROW_DY * i + 6, .align = 1});
        }
    }
    // Stays true without materials, leaving level and money to decide.
    bool enough = true;
    int32_t cost = 0;
    // Only the first two entries are used, and money takes up one of them. A card's place follows
    // its index, x 60 or 190, so with money first the single card stands at 190.
    for (size_t i = 0; i < materials_.size() && i < 2; ++i) {
        const auto& m = materials_[i];
        if (!m) continue;
        if (m->type == TYPE_MONEY) {
            // The upper bound of 2e9 fits int32_t, whose maximum is 2147483647. Money doesn't
            // touch enough; evaluate() judges it.
            cost = static_cast<int32_t>(std::clamp(m->designAmount, 0.0, 2e9));
            continue;
        }
        if (m->curAmount < m->designAmount) enough = false;
        auto card = ShareSmallUICard::create();
        // A material short of its need is a disabled card: its icon greyed, its red count still plain to read.
        card->isEnabled = m->curAmount >= m->designAmount;
        // The card's own touch (there only with a tips text) shows the item's tips on the press; its release asks
        // for the material's sources.
        const int32_t index = int32_t(i);
        // The lambda holds its own copy of the material pointer and index, so a press reports what
        // this card was drawn with.
        card->cbMouseUp = CardRecordFn([this, m, index](const ListItemDataPtr&, const amf::Value&) { onClickMaterial(m, index); });
        card->initDoubleNumRewardUiData(m, frame_);
        card->setX(60 + 130 * double(i));
        card->setY(305);
        dynamic_->addChild(card);
        cards_.push_back(card);
    }
    skill_.clear();
    // Only the first skill is named. skill_ keeps the plain wording, while the drawn text carries
    // the colour tag.
    if (data->skillAry && !data->skillAry->empty() && data->skillAry->front()) {
        skill_ = data->tipsStr + "：" + data->skillAry->front()->name;
        if (auto band = dynamic_->addBottomChild(frame_, {.texture = "white_grid9", .x = 30, .y = 262, .width = BG_W - 60,
                                                          .height = 36, .alpha = 0.3}))
            tintQuad(*band, SKILL_BAND_RGB);
        dynamic_->addText({.text = data->tipsStr + "：<green>" + data->skillAry->front()->name + "</green>", .fontSize = 20,
                           .x = BG_W / 2, .y = 270, .align = 1});
    }
    levelShort_ = hero_->level < data->strengthenNeedHerolv;
    dynamic_->addText({.text = text("UI_HERO_STRENGTHEN_HERO_LEVEL_TXT"), .fontSize = 20, .x = 60, .y = 430});
    dynamic_->addNumber({.text = std::to_string(hero_->level) + "/" + std::to_string(data->strengthenNeedHerolv), .fontSize = 20,
                         .color = levelShort_ ? ColorUtil::red() : ColorUtil::green(), .x = 200, .y = 430});
    // Must be set before setMoneyCost(), which ends in evaluate() and reads it for the button.
    canStrengthen_ = !levelShort_ && enough;
    setMoneyCost(cost);
}

void HeroStrengthenContent::setMoneyCost(int32_t cost) {
    cost_ = cost;
    // The cost row is made once, on the first cost, and sits in common_ so that clearing dynamic_
    // for a new preview leaves it alone.
    if (!costText_) {
        common_->addText({.text = text("UI_COMMON_CONFIRM_BUY_COST_TXT"), .fontSize = 20, .x = 320, .y = 430});
        common_->addTopChild(frame_, {.texture = "money_icon", .x = 420, .y = 424});
        costText_ = common_->addNumber({.text = "0", .fontSize = 20, .x = 460, .y = 430});
    }
    evaluate();
}

void HeroStrengthenContent::evaluate() {
    // Without a top bar the server is left to judge the money.
    auto* top = dynamic_cast<PanelTop*>(frame_ ? frame_->topPanel() : nullptr);
    costShort_ = top && top->money() < cost_;
    if (costText_) {
        costText_->setText(std::to_string(cost_));
        costText_->setColor(costShort_ ? ColorUtil::red() : ColorUtil::white());
    }
    // Level and materials come from the last preview, money from the top bar at the moment of this
    // call.
    if (button_) button_->setEnabled(canStrengthen_ && !costShort_);
}

void HeroStrengthenContent::heroStrengthenMax() {
    // A repeated call must not add the notice a second time.
    if (maxShown_) return;
    removeChild(common_);
    addChild(max_);
    maxShown_ = true;
}

RewardUiDataPtr HeroStrengthenContent::selectMaterial() const {
    // The index is checked against the present list, which a new preview may have made shorter.
    // The result can also be null for an empty entry.
    if (!selected_ || *selected_ < 0 || size_t(*selected_) >= materials_.size()) return nullptr;
    return materials_[size_t(*selected_)];
}

bool HeroStrengthenContent::strengthenBtnEnabled() const { return button_ && button_->enabled(); }

void HeroStrengthenContent::guideHeroEvolve() {
    if (strengthenBtnEnabled()) onStrengthen();
}

void HeroStrengthenContent::guideShowQuickBattle() {
    // Acts as a press on the second material, and does nothing when that entry is missing, null or
    // money.
    if (materials_.size() > 1 && materials_[1] && materials_[1]->type != TYPE_MONEY) onClickMaterial(materials_[1], 1);
}

void HeroStrengthenContent::onClickMaterial(const RewardUiDataPtr& material, int32_t index) {
    // Pressing the material already selected raises no event; only a change of index does.
    if ((!selected_ || *selected_ != index) && frame_ && frame_->panel())
        frame_->panel()->invokeCallback(
            std::make_shared<HeroStrengthenQuickBattleEvent>(HeroModule::EVENT_PANEL_HERO_STRENGTHEN_MATERIAL_CLICK, material));
    selected_ = index;
}

void HeroStrengthenContent::onStrengthen() {
    // Checked here too, since guideHeroConfirm-style calls can arrive without a touch on the
    // button.
    if (!strengthenBtnEnabled()) return;
    if (frame_ && frame_->panel())
        frame_->panel()->invokeCallback(std::make_shared<HeroEvent>(HeroModule::EVENT_PANEL_HERO_CONFRIM_STRENGTHEN_CLICK, hero_));
    // The stages of a material are no longer what the player looks at.
    if (frame_) frame_->quickBattleBack();
}

}  // namespace vt
