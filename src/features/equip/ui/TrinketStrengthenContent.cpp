#include "features/equip/ui/TrinketStrengthenContent.h"

#include <algorithm>
#include <cmath>

#include "app/text/StringTableManager.h"
#include "display/text/UITextField.h"
#include "features/equip/EquipEvents.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/TrinketCard.h"
#include "features/equip/ui/TrinketStrengthenMultiLayerMc.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIPropNum.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
}  // namespace

std::shared_ptr<TrinketStrengthenContent> TrinketStrengthenContent::create(EquipContent* root) {
    auto s = std::make_shared<TrinketStrengthenContent>(root);
    s->build();
    return s;
}

void TrinketStrengthenContent::build() {
    first_ = std::make_shared<GpuLayerDisplayBase>();
    first_->setX(FIRST_X);
    second_ = std::make_shared<GpuLayerDisplayBase>();
    second_->setX(SECOND_X);
    addChild(first_);
    addChild(second_);
    arrow_ = std::make_shared<GpuLayerDisplayBase>();
    arrow_->addTopChild(root_, {.texture = "strengthen_arrow", .x = 520, .y = 260});
    row_ = std::make_shared<GpuLayerDisplayBase>();
    row_->setY(TrinketCard::BUTTON_ROW_Y);
    row_->addText({.text = text("UI_TRINKET_STRENGTHEN_REDAY"), .fontSize = 22, .color = ColorUtil::green(), .x = 20});
    row_->addText({.text = text("UI_TRINKET_STRENGTHEN_INTRO"), .fontSize = 18, .color = ColorUtil::tips(), .x = 20, .y = 30,
                   .multilineW = 310});
    costCard_ = std::make_shared<GpuLayerDisplayBase>();
    costCard_->setX(520);
    row_->addChild(costCard_);
    count_ = row_->addText({.text = "", .fontSize = 22, .x = 630, .y = 30});
    button_ = std::dynamic_pointer_cast<UISimpleButton>(row_->addButton(root_, {.text = text("UI_TRINKET_STRENGTHEN_ONE_BTN"), .x = 800, .width = 214}));
    if (button_) button_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onStrengthen(); }));
    addChild(row_);
    addChild(arrow_);
}

void TrinketStrengthenContent::setSize(double, double h) {
    if (!title_) {
        title_ = std::make_shared<GpuLayerDisplayBase>();
        const auto band = title_->addTopChild(root_, {.texture = "bonus_activity_txt_bg"});
        bandWidth_ = band ? band->width() : 0;
        title_->addTopChild(root_, {.texture = "trinket_strengthen_title", .x = 20, .y = 15});
        addChild(title_);
    }
    // The content box is centred on the screen and the view stands inside it.
    const double left = (root_ ? root_->x() : 0) + x(), top = (root_ ? root_->y() : 0) + y();
    const double scale = TrinketCard::fitScale(top, h, ROW_HEIGHT);
    setScaleX(scale);
    setScaleY(scale);
    // The title stands inside the view: both offsets and the view's scale are backed out.
    title_->setScaleX(1 / scale);
    title_->setScaleY(1 / scale);
    title_->setX(-left / scale);
    title_->setY(-top / scale);
}

bool TrinketStrengthenContent::rowShown() const { return row_->layerParent().get() == this && EquipContent::isAttached(row_.get()); }

void TrinketStrengthenContent::setTrinketData(const TrinketUiDataPtr& trinket, const std::shared_ptr<HeroUiData>& hero) {
    current_ = trinket;
    hero_ = hero;
    if (!EquipContent::isAttached(row_.get())) addChild(row_);
    drawCard(*first_, current_);
}

void TrinketStrengthenContent::trinketStrengthenNextData(const TrinketUiDataPtr& next) {
    next_ = next;
    drawNext();
}

// The panels compare two levels of the worn trinket: no worn label on either.
void TrinketStrengthenContent::drawCard(GpuLayerDisplayBase& panel, const TrinketUiDataPtr& t) {
    TrinketCard::draw(panel, root_, t, TrinketCard::Look{.worn = true, .state = false});
}

void TrinketStrengthenContent::drawNext() { drawLevel(*second_, next_); }

void TrinketStrengthenContent::drawLevel(GpuLayerDisplayBase& panel, const TrinketUiDataPtr& t) {
    topShown_ = !next_;
    if (t) {
        drawCard(panel, t);
        return;
    }
    // The window stays; the top level shows its text over the glow without the bands.
    panel.removeChildren(0, -1, true);
    panel.addCommonBg(root_, {.width = TrinketCard::WIDTH, .height = TrinketCard::HEIGHT});
    if (current_ && current_->isStrengthenMax) {
        panel.addTopChild(root_, {.texture = "fx_bg", .x = TrinketCard::WIDTH / 2.0 - 200, .y = TrinketCard::HEIGHT / 2.0 - 40});
        panel.addText({.text = text("UI_TRINKET_STRENGTHEN_MAX"), .fontSize = 24, .color = ColorUtil::green(),
                       .x = TrinketCard::WIDTH / 2, .y = TrinketCard::HEIGHT / 2 - 12, .align = 1});
    }
}

void TrinketStrengthenContent::trinketStrengthenItemNum(const RewardUiDataPtr& cost) {
    if (!cost) return;
    if (!counter_) {
        counter_ = UIPropNum::create(cost);
        counter_->setBuyIsVisible(false);
    }
    // The top bar empties its dynamic area whenever its layout changes: the counter is put back each time.
    auto* top = dynamic_cast<PanelTop*>(root_ ? root_->topPanel() : nullptr);
    if (top && !EquipContent::isAttached(counter_.get())) top->addDynamicObj(counter_);
    // The bar's dynamic area starts at the screen's corner, where the title stands: the counter goes on the
    // bars' row, past the title's band.
    counter_->setX(bandWidth_ + COUNTER_GAP);
    counter_->setY(COUNTER_Y);
    counter_->refreshNum(static_cast<int32_t>(std::clamp(cost->curAmount, 0.0, 2e9)));
}

void TrinketStrengthenContent::trinketOneStrengthenItem(const RewardUiDataPtr& cost) {
    cost_ = cost;
    costCard_->removeChildren(0, -1, true);
    if (!cost) {
        if (button_) button_->setEnabled(false);
        return;
    }
    auto card = ShareSmallUICard::create();
    card->initSmallRewardUiData(cost, true, root_, false, false);
    costCard_->addChild(card);
    const bool enough = cost->curAmount >= cost->designAmount;
    count_->setText(" x " + std::to_string(static_cast<int64_t>(std::max(0.0, std::min(cost->designAmount, 9e15)))));
    count_->setColor(enough ? ColorUtil::white() : ColorUtil::red());
    if (button_) button_->setEnabled(enough);
}

std::string TrinketStrengthenContent::costText() const { return count_ ? count_->text().value_or("") : std::string(); }
bool TrinketStrengthenContent::strengthenEnabled() const { return button_ && button_->enabled(); }

void TrinketStrengthenContent::strengthenSuccess(const TrinketUiDataPtr& following) {
    root_->takeTouches(false, false);
    if (movie_) movie_->dispose();
    shift_.reset();
    following_ = following;
    // No level follows the new one: the left panel rides without its bands.
    if (!following_ && current_) TrinketCard::draw(*first_, root_, current_, TrinketCard::Look{.worn = true, .state = false, .decoration = false});
    movie_ = TrinketStrengthenMultiLayerMc::createPath(root_);
    movie_->cbFinished(MultiLayerMc::FinishFn([this](MultiLayerMc* mc, const amf::Value&) { onMovieEnd(mc); }));
    // The panels keep their home places inside the holders, which start where the movie's layers start.
    movie_->other(arrow_);
    movie_->item1(first_);
    movie_->item2(second_);
    removeChild(row_);
    panelTopLayer()->addChild(movie_);
    shift_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &TrinketStrengthenContent::shiftRecords), SHIFT_FRAMES);
}

// Inside the movie the left panel is out of sight by now: it comes back with the level after the new one.
void TrinketStrengthenContent::shiftRecords() {
    shift_.reset();
    // The strengthened trinket is the next record the tab handed over just before the success.
    if (next_) current_ = next_;
    next_ = std::move(following_);
    drawLevel(*first_, next_);
}

void TrinketStrengthenContent::onMovieEnd(MultiLayerMc* mc) {
    if (!movie_ || movie_.get() != mc) return;
    // A movie shorter than the shift still ends on the shifted records.
    if (shift_) shiftRecords();
    auto movie = std::move(movie_);
    removeChildren();
    drawCard(*first_, current_);
    drawNext();
    if (title_) addChild(title_);
    addChild(first_);
    addChild(second_);
    if (!current_ || !current_->isStrengthenMax) addChild(row_);
    addChild(arrow_);
    root_->takeTouches(true, true);
    // The movie is inside its own step: it is only taken apart here, and freed when the step lets go of it.
    movie->dispose();
}

void TrinketStrengthenContent::onStrengthen() {
    if (!strengthenEnabled() || !current_) return;
    auto e = std::make_shared<TrinketStrengthenEvent>(EquipModule::EVENT_TRINKET_CONFIRM_STRENGTHEN);
    e->trinketData = current_;
    e->heroId = hero_ ? hero_->id : std::string();
    e->materialData = next_;
    root_->raise(e);
}

void TrinketStrengthenContent::dispose() {
    shift_.reset();
    if (movie_) movie_->dispose();
    movie_.reset();
    arrow_->dispose();
    if (title_) title_->dispose();
    first_->dispose();
    second_->dispose();
    row_->dispose();
    if (counter_) counter_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
