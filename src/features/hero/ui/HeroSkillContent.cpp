/*
 * Builds the skill list of a hero as a column of cards in a scroll view. initData() throws the
 * former column away and asks conditionText() about each skill; an empty answer means open and
 * decides the card's colours, its fading and the text at its top right. Card heights follow the
 * descriptions, so each card's top depends on those before it.
 */
#include "features/hero/ui/HeroSkillContent.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "features/hero/ui/PanelHero.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
std::string green(const std::string& s) { return "<green>" + s + "</green>"; }
}  // namespace

std::shared_ptr<HeroSkillContent> HeroSkillContent::create(HeroContent* frame) {
    auto c = std::make_shared<HeroSkillContent>(frame);
    c->build();
    return c;
}

void HeroSkillContent::build() {
    addCommonBg(frame_, {.width = 587, .height = 575});
    holder_->setX(30);
    holder_->setY(20);
    panelBottomLayer()->addChild(holder_);
}

// An astrolabe skill depends on its own flag alone; other skills need both quality and star. For
// limits of quality 3 and star 2, a hero of quality 3 with 1 star gets the quality name in green,
// the separator, then the star part unmarked. A quality limit of 1 or less and a star limit of 0
// are not listed.
std::string HeroSkillContent::conditionText(const HeroUiData& hero, const SkillUiData& skill) {
    if (skill.isAstrolabeSkill) return skill.limitAstrolabeOpen ? "" : text("UI_HERO_SKILL_ASTROLABE_OPEN_TXT");
    if (hero.quality >= skill.limitOpenQuality && hero.star >= skill.limitOpenStar) return "";
    std::string c;
    if (skill.limitOpenQuality > 1) {
        const std::string q = UIUtil::getQualityTxt(skill.limitOpenQuality);
        c += hero.quality >= skill.limitOpenQuality ? green(q) : q;
    }
    if (skill.limitOpenStar > 0) {
        const std::string s = std::to_string(skill.limitOpenStar) + " " + text("UI_HERO_SKILL_OPEN_STAR_TXT");
        if (!c.empty()) c += "、";
        c += hero.star >= skill.limitOpenStar ? green(s) : s;
    }
    return StringTableManager::replaceString2(text("UI_HERO_SKILL_OPEN_TXT"), "$str", c);
}

// Without a hero the cards are emptied and the counters reset, but the view stays in place. A
// missing skill list counts as an empty one, and null skills take no space.
void HeroSkillContent::initData(const HeroUiDataPtr& hero) {
    if (stack_) stack_->removeChildren();
    cards_ = 0;
    tops_.clear();
    if (!hero) return;
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (stack_) stack_->dispose();
    stack_ = std::make_shared<GpuLayerDisplayBase>();
    double y = 0;
    for (const auto& skill : hero->skills.value_or(std::vector<SkillUiDataPtr>{})) {
        if (!skill) continue;
        const std::string c = conditionText(*hero, *skill);
        const bool open = c.empty();
        auto card = std::make_shared<GpuLayerDisplayBase>();
        auto desc = card->addText({.text = skill->description, .fontSize = 20, .color = open ? ColorUtil::white() : ColorUtil::gray(),
                                   .x = 140, .y = 50, .multilineW = 285, .leading = 6});
        // Text higher than 70 stretches the card. A description 100 high gives extra = 30: the
        // plate becomes 163 high, the icon moves down by 15 to y 25, and the next card starts 168
        // below this one.
        const double extra = desc ? std::max(0.0, desc->height() - 70) : 0;
        if (auto bg = card->addUIGrid9(frame_, {.texture = "gray_white_grid9_0", .width = CARD_W, .height = int32_t(CARD_H + extra)}))
            bg->setAlpha(0.2);
        auto icon = ShareSmallUICard::create();
        icon->initSkillUiData(skill, frame_);
        icon->setX(12);
        icon->setY(10 + extra / 2);
        if (!open) icon->setAlpha(0.3);
        card->addChild(icon);
        auto name = card->addText({.text = skill->name, .fontSize = 22, .color = open ? ColorUtil::yellow() : ColorUtil::gray(), .x = 140, .y = 14});
        if (!open) {
            if (name) name->setAlpha(0.3);
            if (desc) desc->setAlpha(0.3);
        }
        card->addText({.text = open ? text("UI_HERO_SKILL_OPENED") : c, .fontSize = 20,
                       .color = open ? ColorUtil::green() : ColorUtil::red(), .x = CARD_W - 12, .y = 14, .align = 2});
        card->setY(y);
        stack_->addChild(card);
        tops_.push_back(y);
        ++cards_;
        y += CARD_H + extra + CARD_GAP;
    }
    view_ = ScrollPanel::create(stack_, UIScrollBar::create(frame_), VIEW_W, VIEW_H, 1, false);
    holder_->addChild(view_);
}

// The view and its stack are disposed here before the base class.
void HeroSkillContent::dispose() {
    if (view_) view_->dispose();
    if (stack_) stack_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
