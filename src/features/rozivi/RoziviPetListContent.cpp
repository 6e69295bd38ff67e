#include "features/rozivi/RoziviPetListContent.h"

#include <cmath>

#include "app/text/StringTableManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/text/UITextField.h"
#include "features/rozivi/RoziviEvents.h"
#include "features/rozivi/RoziviModule.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
constexpr int32_t COLUMNS = 4, LIST_W = 1280, LIST_H = 490;
constexpr double LIST_Y = 80;
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
}  // namespace

void RoziviPetItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    record_ = std::dynamic_pointer_cast<RoziviPetUiData>(data);
    if (!record_) return;
    auto* c = content();
    addBottomChild(c, {.texture = "Dummy", .width = WIDTH, .height = HEIGHT});  // the card's touches
    addUIGrid9(c, {.texture = "item_grid9_0", .width = WIDTH - 18, .height = HEIGHT - 18, .x = 9, .y = 9});
    card_ = ShareSmallUICard::create();
    card_->initRoziviPetUiData(record_);
    card_->setX(79);
    card_->setY(40);
    addChild(card_);
    addText({.text = record_->name, .fontSize = 22, .color = ColorUtil::yellow(), .x = WIDTH / 2, .y = 16, .align = 1});
    if (record_->activateState == RoziviPetUiData::STATE_ALREADY_ACTIVATED) {
        addNumber({.text = "Lv" + std::to_string(record_->level), .fontSize = 22, .x = WIDTH / 2, .y = 150, .align = 1});
    } else {
        if (record_->isFragment && record_->maxFragment >= 0)
            addText({.text = std::to_string(record_->curFragment) + "/" + std::to_string(record_->maxFragment),
                     .fontSize = 20,
                     .color = record_->curFragment >= record_->maxFragment ? ColorUtil::green() : ColorUtil::red(),
                     .x = WIDTH / 2, .y = 150, .align = 1});
        addText({.text = record_->activateState == RoziviPetUiData::STATE_CAN_ACTIVATE ? text("UI_ROZIVI_CLIKC_TXT")
                                                                                       : record_->activateRule,
                 .fontSize = 18, .x = WIDTH / 2, .y = 185, .multilineW = WIDTH - 40, .align = 1});
    }
}

void RoziviPetItem::dispose() {
    if (card_) card_->dispose();
    card_.reset();
    ListItem::dispose();
}

std::shared_ptr<RoziviPetListContent> RoziviPetListContent::create(GpuContentDisplayBase* host) {
    auto l = std::make_shared<RoziviPetListContent>(host);
    l->build();
    return l;
}

RoziviPetListContent::~RoziviPetListContent() = default;

void RoziviPetListContent::build() {
    addText({.text = text("UI_ROZIVI_PET_ATTRIBUTES"), .fontSize = 22, .x = 100, .y = 30});
    const char* icons[] = {"attack_icon", "defence_icon", "hp_icon"};
    const char* names[] = {"UI_PROP_ATTACK", "UI_PROP_ARMOR", "UI_PROP_HP_MAX"};
    for (int i = 0; i < 3; ++i) {
        const double x = 320 + 260 * i;
        addTopChild(host_, {.texture = icons[i], .x = x, .y = 24});
        addText({.text = text(names[i]), .fontSize = 20, .color = ColorUtil::yellow(), .x = int32_t(x) + 44, .y = 30});
        totals_[size_t(i)] = addText({.text = "+0", .fontSize = 20, .color = ColorUtil::green(), .x = int32_t(x) + 100, .y = 30});
    }
    holder_->setY(LIST_Y);
    panelTopLayer()->addChild(holder_);
}

void RoziviPetListContent::dispose() {
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    GpuLayerDisplayBase::dispose();
}

void RoziviPetListContent::initRoziviPet(const std::vector<RoziviPetUiDataPtr>& pets) {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    pets_ = pets;
    std::vector<ListItemDataPtr> data(pets_.begin(), pets_.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(data), ListItemClass::of<RoziviPetItem>("rozivi.RoziviPetItem"),
                                        host_ ? host_->panel() : nullptr, host_, RoziviPetItem::WIDTH,
                                        RoziviPetItem::HEIGHT, COLUMNS, false);
    list_->loop = false;
    list_->setSize(LIST_W, LIST_H);
    list_->registerClickItemCallback(ListItemFn(this, &RoziviPetListContent::onTap));
    view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), LIST_W, LIST_H, 2, true, true, false, -10, -10);
    holder_->addChild(view_);
    list_->showList();
    refreshAttributes();
}

void RoziviPetListContent::refreshAttributes() {
    int64_t sums[3] = {0, 0, 0};
    const int32_t ids[3] = {3, 4, 2};
    for (const auto& p : pets_) {
        if (!p || p->activateState != RoziviPetUiData::STATE_ALREADY_ACTIVATED) continue;
        for (int i = 0; i < 3; ++i)
            if (auto it = p->attributes.find(ids[i]); it != p->attributes.end()) sums[i] += int64_t(std::trunc(it->second));
    }
    for (int i = 0; i < 3; ++i)
        if (totals_[size_t(i)]) totals_[size_t(i)]->setText("+" + std::to_string(sums[i]));
}

std::array<std::string, 3> RoziviPetListContent::totals() const {
    std::array<std::string, 3> out;
    for (size_t i = 0; i < 3; ++i) out[i] = totals_[i] ? totals_[i]->text().value_or("") : "";
    return out;
}

void RoziviPetListContent::onTap(ListItem* row) {
    auto* item = dynamic_cast<RoziviPetItem*>(row);
    if (!item || !item->record()) return;
    auto* panel = host_ ? host_->panel() : nullptr;
    if (!panel) return;
    const auto pet = item->record();
    if (pet->activateState == RoziviPetUiData::STATE_ALREADY_ACTIVATED && cbOpenDetail) cbOpenDetail(pet);
    const char* type = pet->activateState == RoziviPetUiData::STATE_ALREADY_ACTIVATED
                           ? RoziviModule::EVENT_PANEL_ROZIVI_PET_NEXT_LEVEL_CLICK
                           : RoziviModule::EVENT_PANEL_ROZIVI_PET_ACTIVATE_CLICK;
    panel->invokeCallback(std::make_shared<RoziviPetEvent>(type, pet));
}

void RoziviPetListContent::guideActivate(int32_t index) {
    if (!list_) return;
    for (const auto& row : list_->itemList())
        if (auto* item = dynamic_cast<RoziviPetItem*>(row.get()); item && item->record() && item->record()->index == index) {
            onTap(item);
            return;
        }
}

}  // namespace vt
