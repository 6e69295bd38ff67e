#include "features/task/ui/PanelCarnivalBonus.h"

#include <cmath>

#include "app/base/Constant.h"
#include "app/base/UiConstant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "display/text/UITextField.h"
#include "features/task/ui/CarnivalBonusParts.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"

namespace vt {

namespace {

constexpr int32_t TOP_KIND_NO_COUNTERS = 3;
constexpr int32_t RIGHT_X = 420, RIGHT_Y = 130;
// The hero picture is drawn for this height, centred on the screen's.
constexpr int32_t HERO_H = 809;

std::string withNum(const char* key, int32_t n) {
    return StringTableManager::replaceString2(StringTableManager::instance().getValue(key), "$num", std::to_string(n));
}

}  // namespace

CarnivalBonusContent::CarnivalBonusContent() {
    // The screen draws from the shared common folder alone.
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    isChangeBackground = true;
    registerTextuerLoadedComplete(Fn<void()>(this, &CarnivalBonusContent::build));
    registerTopBackBtnCallback(Fn<void()>([] { UIMain::instance()->returnPanel("PanelHome"); }));
}

void CarnivalBonusContent::build() {
    if (built_) return;
    built_ = true;
    removeChildren();
    addBottomChild(this, {.texture = "bonus_activity_txt_bg"});
    addCommonBg(this, {.width = 730, .height = 575, .x = RIGHT_X - 20, .y = RIGHT_Y - 20});
    // Above the window background, below the tabs and the right-hand side merged after them.
    for (size_t i = 0; i < pictures_.size(); ++i) {
        panelBottomLayer()->addChild(pictures_[i].holder());
        pictures_[i].load(picturePath(i), shared());
    }
    // The title lies with the backdrop on the bottom layer, added after the hero picture, which reaches the corner
    // and would cover it.
    addBottomChild(this, {.texture = "carnival_title_txt", .x = 30, .y = 22});
    pictures_[0].holder()->setY(std::trunc((720.0 - HERO_H) / 2));
    pictures_[1].holder()->setX(RIGHT_X - 20);
    pictures_[1].holder()->setY(RIGHT_Y - 20);
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(TOP_KIND_NO_COUNTERS);
    top_ = std::make_shared<CarnivalBonusTop>(this);
    top_->build();
    // The day tabs and their underline end above the window, left of the top bar's back button (graphical, from
    // the width - 166), and right of the two countdowns.
    top_->setX(380);
    top_->setY(24);
    addChild(top_);
    tabs_ = std::make_shared<CarnivalBonusTab>(this);
    tabs_->setX(140);
    tabs_->setY(RIGHT_Y);
    addChild(tabs_);
    list_ = std::make_shared<CarnivalBonusList>(this);
    list_->setX(RIGHT_X);
    list_->setY(RIGHT_Y);
    shop_ = std::make_shared<CarnivalBonusShop>(this);
    shop_->setX(RIGHT_X);
    shop_->setY(RIGHT_Y);
    // Between the title and the day tabs, one above the other within the 64 high backdrop.
    activityText_ = addText({.text = "", .fontSize = 24, .color = ColorUtil::green(), .x = 188, .y = 10});
    receiveText_ = addText({.text = "", .fontSize = 24, .color = ColorUtil::green(), .x = 188, .y = 38});
    if (day_) top_->curDay(*day_);
    for (int32_t d = 1; d <= 7; ++d) top_->setDayTips(d, dayTips_[d]);
    tabs_->setActivityTab(tags_);
    writeDays();
    applyRight();
}

void CarnivalBonusContent::setSize(double w, double h) {
    setX(std::trunc((w - 1280) / 2));
    setY(std::trunc((h - 720) / 2));
}

std::string CarnivalBonusContent::picturePath(size_t i) {
    return "swfs/" + Constant::CLIENT_CURRENT_LANGUAGE + "/activity/carnival" + std::to_string(i + 1) + ".png";
}

void CarnivalBonusContent::dropPictures() {
    for (auto& p : pictures_) p.clear();
}

void CarnivalBonusContent::show() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(TOP_KIND_NO_COUNTERS);
    MainModule::instance()->showHelp(HELP_PAGE);
    if (panel()) panel()->panelFadeIn();
}

void CarnivalBonusContent::writeDays() {
    if (activityText_) activityText_->setText(withNum("UI_CARNIVAL_BONUS_ACTIVITY_LASTDAY", activityLeft_));
    if (receiveText_) receiveText_->setText(withNum("UI_CARNIVAL_BONUS_RECEIVE_LASTDAY", receiveLeft_));
}

// Merged, the shop's layers hang under the content's: the widget itself has no display parent.
bool CarnivalBonusContent::showsShop() const {
    if (!shop_) return false;
    const auto* holder = shop_->layer(GpuLayerDisplayBase::Bottom)->parent();
    return holder && holder != shop_.get();
}

std::string CarnivalBonusContent::activityLastDayText() const {
    return activityText_ && activityText_->text() ? *activityText_->text() : "";
}

std::string CarnivalBonusContent::receiveLastDayText() const {
    return receiveText_ && receiveText_->text() ? *receiveText_->text() : "";
}

// The right-hand side: the last of the task list and the shop that was asked for.
void CarnivalBonusContent::applyRight() {
    if (!built_) return;
    list_->removeFromParent();
    shop_->removeFromParent();
    if (showShop_ && shopArgs_) {
        shop_->showCarnivalShop(shopArgs_->tab, shopArgs_->goods, shopArgs_->fullPrice, shopArgs_->price,
                                shopArgs_->bought, shopArgs_->enabled);
        addChild(shop_);
    } else {
        list_->showCarnivalBonusList(rows_);
        addChild(list_);
    }
}

void CarnivalBonusContent::curDay(int32_t day) {
    day_ = day;
    if (top_) top_->curDay(day);
}

void CarnivalBonusContent::activityLastDay(int32_t days) {
    activityLeft_ = days;
    writeDays();
}

void CarnivalBonusContent::receiveLastDay(int32_t days) {
    receiveLeft_ = days;
    writeDays();
}

void CarnivalBonusContent::setDayTips(int32_t day, bool on) {
    if (day >= 1 && day <= 7) dayTips_[day] = on;
    if (top_) top_->setDayTips(day, on);
}

void CarnivalBonusContent::setActivityTab(const std::vector<CarnivalTabUiDataPtr>& tabs) {
    tags_ = tabs;
    if (tabs_) tabs_->setActivityTab(tabs);
}

void CarnivalBonusContent::showCarnivalBonusList(const std::vector<CarnivalBonusUiDataPtr>& rows) {
    rows_ = rows;
    showShop_ = false;
    applyRight();
}

void CarnivalBonusContent::refreshData(const CarnivalBonusUiDataPtr& row) {
    for (auto& r : rows_)
        if (r && row && r->id == row->id) r = row;
    if (!built_) return;
    list_->refreshData(row);
    tabs_->refreshTabTipsVisible(list_->receiveBl());
}

void CarnivalBonusContent::showCarnivalShop(const CarnivalTabUiDataPtr& tab, const RewardUiDataPtr& goods,
                                            int32_t fullPrice, int32_t price, bool bought, bool buyEnabled) {
    shopArgs_ = ShopArgs{tab, goods, fullPrice, price, bought, buyEnabled};
    showShop_ = true;
    applyRight();
}

void CarnivalBonusContent::refreshBuyState(bool bought) {
    if (shopArgs_) shopArgs_->bought = bought;
    if (!built_) return;
    shop_->refreshBuyState(bought, shopArgs_ && shopArgs_->enabled);
    tabs_->refreshTabTipsVisible(!bought);
}

void CarnivalBonusContent::clearPanel() {
    dropPictures();
    if (tabs_) tabs_->clearPanel();
    if (list_) list_->clearPanel();
}

void CarnivalBonusContent::dispose() {
    dropPictures();
    if (tabs_) tabs_->dispose();
    if (list_) list_->dispose();
    if (shop_) shop_->dispose();
    list_.reset();
    shop_.reset();
    top_.reset();
    tabs_.reset();
    GpuContentDisplayBase::dispose();
}

PanelCarnivalBonus::PanelCarnivalBonus() : content_(std::make_shared<CarnivalBonusContent>()) { setContent(content_); }

}  // namespace vt
