#include "features/equip/ui/TrinketTransferContent.h"

#include "app/text/StringTableManager.h"
#include "display/text/UITextField.h"
#include "features/equip/EquipEvents.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/TrinketCard.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
constexpr double RIGHT_X = 560;
}  // namespace

std::shared_ptr<TrinketTransferContent> TrinketTransferContent::create(EquipContent* root) {
    auto t = std::make_shared<TrinketTransferContent>(root);
    t->build();
    return t;
}

void TrinketTransferContent::build() {
    left_ = std::make_shared<GpuLayerDisplayBase>();
    right_ = std::make_shared<GpuLayerDisplayBase>();
    right_->setX(RIGHT_X);
    addChild(left_);
    addChild(right_);
    addTopChild(root_, {.texture = "strengthen_arrow", .x = 520, .y = 260});
    buttons_ = std::make_shared<GpuLayerDisplayBase>();
    buttons_->setY(TrinketCard::HEIGHT + 10);
    buttons_->addText({.text = text("UI_TRINKET_TRANSFER_REDAY"), .fontSize = 22, .color = ColorUtil::green(), .x = 20});
    buttons_->addText({.text = text("UI_TRINKET_TRANSFER_INTRO"), .fontSize = 18, .color = ColorUtil::tips(), .x = 20, .y = 30,
                       .multilineW = 310});
    buttons_->addTopChild(root_, {.texture = "money_icon", .x = 560, .y = 24});
    cost_ = buttons_->addNumber({.text = "0", .fontSize = 22, .x = 600, .y = 28});
    transfer_ = std::dynamic_pointer_cast<UISimpleButton>(buttons_->addButton(root_, {.text = text("UI_TRINKET_TRANSFER_BTN"), .x = 800, .width = 214}));
    if (transfer_) transfer_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onTransfer(); }));
    confirm_ = std::make_shared<GpuLayerDisplayBase>();
    confirm_->setY(TrinketCard::HEIGHT + 10);
    if (auto ok = std::dynamic_pointer_cast<UISimpleButton>(confirm_->addButton(root_, {.text = text("UI_CONFIRM_BTN_TXT"), .x = 800, .width = 214})))
        ok->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onConfirm(); }));
}

void TrinketTransferContent::setTrinketData(const TrinketUiDataPtr& worn, const TrinketUiDataPtr& bag,
                                            const std::shared_ptr<HeroUiData>& hero) {
    worn_ = worn;
    bag_ = bag;
    hero_ = hero;
    leftShown_ = worn;
    rightShown_ = bag;
    done_ = false;
    removeChild(confirm_);
    addChild(buttons_);
    drawSides();
}

void TrinketTransferContent::drawSides() {
    TrinketCard::draw(*left_, root_, leftShown_, true);
    TrinketCard::draw(*right_, root_, rightShown_, false);
}

void TrinketTransferContent::needMoney(int32_t money) {
    money_ = money;
    auto* top = dynamic_cast<PanelTop*>(root_ ? root_->topPanel() : nullptr);
    costShort_ = top && top->money() < money;
    if (cost_) {
        cost_->setText(std::to_string(money));
        cost_->setColor(costShort_ ? ColorUtil::red() : ColorUtil::white());
    }
    if (transfer_) transfer_->setEnabled(!costShort_);
}

bool TrinketTransferContent::transferEnabled() const { return transfer_ && transfer_->enabled(); }

void TrinketTransferContent::onTransfer() {
    if (!transferEnabled() || done_) return;
    auto e = std::make_shared<TrinketTransferEvent>(EquipModule::EVENT_TRINKET_CONFIRM_TRANSFER);
    e->trinketData = worn_;
    e->heroId = hero_ ? hero_->id : std::string();
    e->materialData = bag_;
    root_->raise(e);
}

void TrinketTransferContent::transferSuccess() {
    if (!worn_ || !bag_) return;
    // Only the rolled attributes change sides; names, levels and base attributes stay where they were.
    auto l = std::make_shared<TrinketUiData>(*leftShown_);
    auto r = std::make_shared<TrinketUiData>(*rightShown_);
    std::swap(l->randomAttributes, r->randomAttributes);
    leftShown_ = l;
    rightShown_ = r;
    drawSides();
    done_ = true;
    removeChild(buttons_);
    addChild(confirm_);
}

void TrinketTransferContent::onConfirm() {
    if (cbConfirm) cbConfirm();
}

void TrinketTransferContent::dispose() {
    for (auto* p : {left_.get(), right_.get(), buttons_.get(), confirm_.get()}) p->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
