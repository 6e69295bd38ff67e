#include "features/equip/ui/TrinketPolishContent.h"

#include "app/text/StringTableManager.h"
#include "core/events/GlobalTimer.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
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
constexpr int32_t ROWS_Y = 250;
}  // namespace

std::shared_ptr<TrinketPolishContent> TrinketPolishContent::create(EquipContent* root) {
    auto p = std::make_shared<TrinketPolishContent>(root);
    p->build();
    return p;
}

void TrinketPolishContent::build() {
    targetSp_ = std::make_shared<GpuLayerDisplayBase>();
    materialSp_ = std::make_shared<GpuLayerDisplayBase>();
    materialSp_->setX(MATERIAL_X);
    revert_ = std::make_shared<GpuLayerDisplayBase>();
    revert_->setY(TrinketCard::HEIGHT + 10);
    revert_->addText({.text = text("UI_TRINKET_RECOVER"), .fontSize = 20, .x = 20, .y = 20});
    revert_->addTopChild(root_, {.texture = "cash_icon", .x = 200, .y = 14});
    revertCash_ = revert_->addNumber({.text = "0", .fontSize = 22, .x = 240, .y = 20});
    if (auto b = std::dynamic_pointer_cast<UISimpleButton>(revert_->addButton(root_, {.text = text("UI_TRINKET_RECOVER_TXT"), .x = 300, .width = 200})))
        b->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onRecover(); }));
}

void TrinketPolishContent::initData(const TrinketUiDataPtr& target, const TrinketUiDataPtr& material, int32_t needMoney,
                                    const std::string& heroId) {
    target_ = target;
    material_ = material;
    money_ = needMoney;
    heroId_ = heroId;
    picked_ = -1;
    drawTarget();
    TrinketCard::draw(*materialSp_, root_, material_, false);
    materialSp_->addText({.text = text("UI_TRINKET_POLISH_TIP"), .fontSize = 18, .color = ColorUtil::tips(), .x = 20,
                          .y = TrinketCard::HEIGHT + 10, .multilineW = 300});
    materialSp_->addTopChild(root_, {.texture = "money_icon", .x = 340, .y = TrinketCard::HEIGHT + 10});
    cost_ = materialSp_->addNumber({.text = std::to_string(needMoney), .fontSize = 22, .x = 380, .y = TrinketCard::HEIGHT + 14});
    polish_ = std::dynamic_pointer_cast<UISimpleButton>(
        materialSp_->addButton(root_, {.text = text("UI_TRINKET_POLISH_BTN"), .x = 300, .y = TrinketCard::HEIGHT + 50, .width = 200}));
    if (polish_) {
        polish_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onPolish(); }));
        polish_->setEnabled(false);
    }
}

void TrinketPolishContent::drawTarget() {
    TrinketCard::draw(*targetSp_, root_, target_, true);
    if (!target_) return;
    targetSp_->addText({.text = text("UI_TRINKET_POLISH_EQUIP"), .fontSize = 18, .color = ColorUtil::tips(), .x = 20, .y = TrinketCard::HEIGHT + 10});
    for (int32_t i = 0; i < TrinketCard::ROWS && size_t(i) < target_->randomAttributes.size(); ++i) {
        const double y = ROWS_Y + TrinketCard::ROW_DY * i;
        if (i == picked_)
            targetSp_->addUIGrid9(root_, {.texture = "select_bg_grid9_0", .width = TrinketCard::WIDTH - 40, .height = 44, .x = 20, .y = y, .onTop = true});
        targetSp_->addDummy(root_, {.x = 20, .y = int32_t(y), .width = TrinketCard::WIDTH - 40, .height = 44,
                                    .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this, i](UIDummy*, int32_t, int32_t) { selectRow(i); }),
                                    .name = "row"});
    }
}

void TrinketPolishContent::show() {
    left_ = false;
    removeChildren();
    addChild(targetSp_);
    addChild(materialSp_);
}

void TrinketPolishContent::selectRow(int32_t row) {
    if (sent_ || !target_ || row < 0 || size_t(row) >= target_->randomAttributes.size()) return;
    picked_ = row;
    drawTarget();
    auto* top = dynamic_cast<PanelTop*>(root_ ? root_->topPanel() : nullptr);
    if (polish_) polish_->setEnabled(!top || top->money() >= money_);
}

bool TrinketPolishContent::polishEnabled() const { return polish_ && polish_->enabled(); }

void TrinketPolishContent::onPolish() {
    if (polishEnabled()) raisePolish();
}

void TrinketPolishContent::raisePolish() {
    if (!root_ || !root_->panel()) return;
    auto e = std::make_shared<TrinketPolishEvent>(EquipModule::EVENT_TRINKET_CONFIRM_POLISH);
    e->heroId = heroId_;
    e->targetData = target_;
    e->targetPolishIndex = picked_;
    e->removeData = material_;
    sent_ = true;
    root_->raise(e);
    sent_ = false;
}

void TrinketPolishContent::loadingPolishSuccess(int32_t index, int32_t recoverNeedCash) {
    if (!target_ || !material_ || index < 0 || size_t(index) >= material_->randomAttributes.size() || picked_ < 0 ||
        size_t(picked_) >= target_->randomAttributes.size())
        return;
    auto polished = std::make_shared<TrinketUiData>(*target_);
    polished->randomAttributes[size_t(picked_)] = material_->randomAttributes[size_t(index)];
    target_ = polished;
    drawTarget();
    removeChild(materialSp_);
    revertCash_->setText(std::to_string(recoverNeedCash));
    addChild(revert_);
    revertShown_ = true;
}

void TrinketPolishContent::onRecover() {
    if (!revertShown_ || !root_) return;
    auto e = std::make_shared<TrinketPolishEvent>(EquipModule::EVENT_TRINKET_POLISH_RECOVER);
    e->heroId = heroId_;
    e->targetData = target_;
    root_->raise(e);
}

void TrinketPolishContent::trinketPolishRecoverSuccess() {
    removeChild(revert_);
    revertShown_ = false;
    GlobalTimer::instance().runLater(std::static_pointer_cast<TrinketPolishContent>(shared()), REVERT_RETURN_MS,
                                     [](TrinketPolishContent& self) {
                                         if (!self.left_ && self.recover_) self.recover_();
                                     },
                                     true);
}

void TrinketPolishContent::dispose() {
    for (auto* p : {targetSp_.get(), materialSp_.get(), revert_.get()}) p->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
