/*
 * Builds the top bar when its atlas has loaded and keeps it in step with the state set from
 * outside. Amounts, layout type, item list and a wanted fade-in may arrive earlier: they are
 * stored, and build applies them. Bars, buttons and dynamic objects all hang under barGroup_,
 * which the fade motions animate as one. Taps leave as events through the panel, except back,
 * which runs the registered callback, and back-home, which goes to the UI root. setType resets the
 * optional parts, so it comes before the calls that add items or objects.
 */
#include "screens/top/TopContent.h"

#include <cmath>
#include <utility>

#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/base/DisplayEvent.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/SharedBackground.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "screens/base/SharedScreensLink.h"
#include "screens/top/AutoTop.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopShareEvent.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
constexpr double BAR_X = 30, BAR_Y = 10;
constexpr int32_t BUTTON_Y = 16;
// The width one button takes in the row, counted from the right edge.
constexpr double PLACE = 130;

// Where each layout type puts the three bars (x and y in the 1280-wide design; a kept bar stays where it
// stood), whether the cash bar takes taps and whether the button row shows.
struct BarPlace {
    // kept matters only together with shown: the bar becomes visible but its x and y here are not
    // applied.
    bool shown = false, kept = false;
    double x = 0, y = BAR_Y;
};
constexpr BarPlace HIDDEN{};
constexpr BarPlace KEPT{true, true};
constexpr BarPlace at(double x, double y = BAR_Y) { return {true, false, x, y}; }
struct Layout {
    int32_t type;
    BarPlace energy, money, cash;
    bool cashTouch, buttons;
};
// One row for each type; cashTouch is false only for TYPE_INPOUR. The home layouts stack money and
// cash at y 45 and 80 and leave the energy bar where it stood.
constexpr Layout LAYOUTS[] = {
    {PanelTop::TYPE_COMMON, at(30), at(274), at(519), true, true},
    {PanelTop::TYPE_CENTER_RIGHT, HIDDEN, at(459), at(659), true, true},
    {PanelTop::TYPE_NONE, HIDDEN, HIDDEN, HIDDEN, true, true},
    {PanelTop::TYPE_HOME, KEPT, at(30, 45), at(30, 80), true, false},
    {PanelTop::TYPE_ALL_NONE, HIDDEN, HIDDEN, HIDDEN, true, false},
    {PanelTop::TYPE_INPOUR, HIDDEN, HIDDEN, at(160), false, true},
    {PanelTop::TYPE_ENERGY, KEPT, HIDDEN, HIDDEN, true, true},
    {PanelTop::TYPE_CENTER_LEFT, HIDDEN, at(274), at(479), true, true},
    {PanelTop::TYPE_HOME_TOW, KEPT, at(30, 45), at(30, 80), true, true},
    {PanelTop::TYPE_ENERGY_CASH, at(165), HIDDEN, at(425), true, true},
    {PanelTop::TYPE_ENERGY_CASH_LEFT, at(255), HIDDEN, at(515), true, true},
};
const Layout* layoutOf(int32_t type) {
    for (const auto& l : LAYOUTS)
        if (l.type == type) return &l;
    return nullptr;
}

// Whole amounts print without decimals: 1500000.0 gives "1500000", while 12.5 goes through
// std::to_string and gives "12.500000". The 1e18 bound keeps the cast inside int64_t.
std::string moneyText(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e18) return std::to_string(static_cast<int64_t>(v));
    return std::to_string(v);
}
}  // namespace

TopContent::TopContent()
    : barGroup_(std::make_shared<GpuLayerDisplayBase>()),
      buttonGroup_(std::make_shared<GpuLayerDisplayBase>()),
      dynamicGroup_(std::make_shared<GpuLayerDisplayBase>()) {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &TopContent::build));
}

TopContent::~TopContent() = default;

// Only stores the size. Buttons take their x from w_ in build or in their visible setters, so
// those already placed do not move until then.
void TopContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

bool TopContent::moneyShop() const { return SharedScreensLink::get().moneyShopOpen(); }

// Makes a bar with its background, icon, number, plus picture and tap area, and hangs it in
// barGroup_. The bars all start at the same spot; setType spreads them out afterwards.
TopContent::Bar TopContent::makeBar(const char* icon, void (TopContent::*tap)()) {
    Bar b;
    b.sp = std::make_shared<GpuLayerDisplayBase>();
    b.sp->addUIGrid3(this, {.texture = "blue_bevel_grid9_0", .width = 223, .height = 42});
    b.sp->addTopChild(this, {.texture = icon, .x = -8, .y = -4});
    b.num = b.sp->addNumber({.fontSize = 32, .x = 117, .y = 10, .slanted = true, .align = 1});
    SimpleButtonUiData rec;
    rec.c = this;
    rec.btnCommonStr = rec.btnHighlightStr = rec.btnDisabledStr = "inpour_cash_btn";
    b.plus = UISimpleButton::create(rec, b.sp.get());
    // On the bar's right end, clear of the next bar's icon: the bars stand 244 apart and each icon reaches 8
    // left of its bar.
    b.plus->setX(194);
    b.plus->setY(6);
    b.sp->addChild(b.plus);
    // Added last, so that it lies over the whole bar including the plus, and it is the part that
    // carries the tap handler.
    b.area = b.sp->addDummy(this, {.x = 0, .y = -5, .width = 240, .height = 52,
                                   .onClick = DummyFn([this, tap](UIDummy*, int32_t, int32_t) { (this->*tap)(); })});
    b.sp->setX(BAR_X);
    b.sp->setY(BAR_Y);
    barGroup_->addChild(b.sp);
    return b;
}

void TopContent::build() {
    built_ = true;
    barGroup_->removeChildren();
    buttonGroup_->removeChildren();
    buttons_.clear();
    energyBar_ = makeBar("energy_icon", &TopContent::clickEnergy);
    moneyBar_ = makeBar("money_icon", &TopContent::clickMoney);
    cashBar_ = makeBar("cash_icon", &TopContent::clickCash);
    // Writes the amounts set before the number fields existed.
    writeAmounts();

    const int32_t w = static_cast<int32_t>(w_);
    const struct {
        const char* key;
        const char* icon;
        int32_t x;
        bool shown;
        void (TopContent::*tap)();
    } defs[] = {{BACK, "btn_back_graphic_icon", w - 140, true, &TopContent::clickBack},
                {BACK_HOME, "btn_back_home_graphic_icon", w - 270, false, &TopContent::clickBackHome},
                {HELP, "btn_help_special_graphic_icon", w - 140, false, &TopContent::clickHelp},
                {SHARE, "share_icon", w - 140, false, &TopContent::clickShare}};
    for (const auto& d : defs) {
        auto btn = std::dynamic_pointer_cast<UISimpleButton>(
            buttonGroup_->addGraphicalButton(this, {.icon = d.icon, .x = d.x, .y = BUTTON_Y}));
        if (!btn) continue;
        // Copied by value, since defs ends with build while the callback lives on.
        auto tap = d.tap;
        btn->registerClickBtnCallback(ButtonFn([this, tap](const amf::Value&) { (this->*tap)(); }));
        btn->setVisible(d.shown);
        buttons_[d.key] = btn;
    }
    barGroup_->addChild(buttonGroup_);
    barGroup_->addChild(dynamicGroup_);
    setMoneyTouch(moneyShop());
    // The layout forgets the counter list; the one given before the atlas arrived is shown after it.
    const bool given = itemsGiven_;
    const ListItemDataListPtr list = items_;
    // Applies the type stored so far. autoTop_ is still null on the first build, so the reset
    // inside setType has no counter row to hide.
    setType(type_);

    autoTop_ = AutoTop::create();
    autoTop_->setX(itemX_);
    autoTop_->setY(itemY_);
    barGroup_->addChild(autoTop_);
    if (given) {
        items_ = list;
        itemsGiven_ = true;
        autoTop_->showList(list);
    } else {
        autoTop_->setVisible(false);
    }
    addChild(barGroup_);
    // A show() that came before the atlas is carried out now that there is something to animate.
    if (fadePending_) {
        fadePending_ = false;
        show();
    }
}

// An amount of -1 means not set yet and leaves the text alone. Energy 12 with a cap of 50 reads
// "12/50".
void TopContent::writeAmounts() {
    if (!built_) return;
    if (energy_ != -1 && energyBar_.num) energyBar_.num->setText(std::to_string(energy_) + "/" + std::to_string(energyCap_));
    if (money_ != -1 && moneyBar_.num) moneyBar_.num->setText(moneyText(money_));
    if (cash_ != -1 && cashBar_.num) cashBar_.num->setText(std::to_string(cash_));
}

void TopContent::setEnergy(int32_t current, int32_t cap) {
    energy_ = current;
    energyCap_ = cap;
    writeAmounts();
}

void TopContent::setMoney(double v) {
    money_ = v;
    writeAmounts();
}

void TopContent::setCash(int32_t v) {
    cash_ = v;
    writeAmounts();
}

// Keeps the three signs of a tappable bar together: the flag the click handlers test, the area's
// touch state and the plus picture.
void TopContent::setTouch(Bar& b, bool v) {
    b.touch = v;
    if (b.area) b.area->setTouchable(v);
    if (b.plus) b.plus->setVisible(v);
}

void TopContent::setMoneyTouch(bool v) { setTouch(moneyBar_, v); }

// Also makes the bar visible, so callers use it only for a bar that is to show.
void TopContent::place(const Bar& b, double x, double y) {
    if (!b.sp) return;
    b.sp->setX(x);
    b.sp->setY(y);
    b.sp->setVisible(true);
}

// Takes objects out the way addDynamicObj put them in: layered ones through the group, plain ones
// straight from their parent.
void TopContent::clearDynamic() {
    for (auto& o : dynamic_) {
        if (auto lw = GpuLayerDisplayBase::asLayered(o)) dynamicGroup_->removeChild(lw);
        else o->removeFromParent();
    }
    dynamic_.clear();
}

// Resets first and lays out second: buttons on, cash tappable, dynamic objects gone, the counter
// list forgotten and its row hidden. Before build only the type is remembered.
void TopContent::setType(int32_t t) {
    type_ = t;
    if (!built_) return;
    buttonGroup_->setVisible(true);
    setTouch(cashBar_, true);
    clearDynamic();
    if (autoTop_) autoTop_->setVisible(false);
    items_.reset();
    itemsGiven_ = false;
    setMoneyTouch(moneyShop());

    const Layout* layout = layoutOf(t);
    if (!layout) return;  // any other type only resets
    const std::pair<Bar*, const BarPlace*> bars[] = {
        {&energyBar_, &layout->energy}, {&moneyBar_, &layout->money}, {&cashBar_, &layout->cash}};
    for (const auto& [bar, where] : bars) {
        if (!bar->sp) continue;
        bar->sp->setVisible(where->shown);
        // A kept bar skips this, so its position carries over from the previous layout.
        if (where->shown && !where->kept) place(*bar, where->x, where->y);
    }
    if (!layout->cashTouch) setTouch(cashBar_, false);
    buttonGroup_->setVisible(layout->buttons);
}

void TopContent::showMoney(bool refresh) {
    place(moneyBar_, BAR_X, BAR_Y);
    // Puts cash one bar to the right of money: 30 plus the step of 244 is 274.
    if (refresh && cashBar_.sp && cashBar_.sp->visible()) cashBar_.sp->setX(274);
}

void TopContent::showCash(bool refresh) {
    if (!cashBar_.sp) return;
    cashBar_.sp->setY(BAR_Y);
    cashBar_.sp->setVisible(true);
    // Takes the second place only while money is visible and the first otherwise, so refresh
    // depends on money having been shown or hidden beforehand.
    if (refresh) cashBar_.sp->setX(moneyBar_.sp && moneyBar_.sp->visible() ? 274 : BAR_X);
}

void TopContent::hideMoney() {
    if (moneyBar_.sp) moneyBar_.sp->setVisible(false);
}

void TopContent::hideCash() {
    if (cashBar_.sp) cashBar_.sp->setVisible(false);
}

void TopContent::setItemNum(const ListItemDataListPtr& list, double x, double y) {
    items_ = list;
    itemsGiven_ = true;
    itemX_ = x;
    itemY_ = y;
    // Before build there is no row yet; build reads the stored list and position.
    if (!autoTop_) return;
    autoTop_->setX(x);
    autoTop_->setY(y);
    autoTop_->showList(list);
    autoTop_->setVisible(true);
}

void TopContent::addDynamicObj(const gpu::DisplayObjectPtr& obj) {
    if (!obj) return;
    // A plain display object cannot join the group as a layered child, so it goes into the group's
    // top layer.
    if (GpuLayerDisplayBase::asLayered(obj)) dynamicGroup_->addChild(obj);
    else dynamicGroup_->panelTopLayer()->addChild(obj);
    // Remembered so that the next setType can remove it.
    dynamic_.push_back(obj);
}

std::shared_ptr<UISimpleButton> TopContent::button(const std::string& key) const {
    auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

void TopContent::setBackEnable(bool v) {
    if (auto b = button(BACK)) b->setEnabled(v);
}

void TopContent::setBackHomeVisible(bool v) {
    auto b = button(BACK_HOME);
    if (!b) return;
    // Second place from the right: a width of 1280 gives x 1010.
    b->setX(w_ - 2 * PLACE - 10);
    b->setVisible(v);
}

void TopContent::setHelpSpecialVisible(bool v) {
    auto b = button(HELP);
    if (!b) return;
    auto home = button(BACK_HOME);
    // Help stands left of back-home when that shows: at width 1280 it gets x 880, otherwise 1010.
    // Back-home must therefore be set first, as a later change there does not move help.
    const bool homeShown = home && home->visible();
    b->setX(w_ - (homeShown ? 3 : 2) * PLACE - 10);
    b->setVisible(v);
}

void TopContent::setShareVisible(bool v) {
    auto b = button(SHARE);
    if (!b) return;
    auto home = button(BACK_HOME), help = button(HELP);
    // Share goes left of whichever of the two shows, so it is set last. With both visible at width
    // 1280 its x is 750, with neither 1010.
    const int shownBefore = (home && home->visible() ? 1 : 0) + (help && help->visible() ? 1 : 0);
    b->setX(w_ - (2 + shownBefore) * PLACE - 10);
    b->setVisible(v && shareOpen_);
}

void TopContent::setShareType(const std::string& type, const amf::Value& param) {
    shareType_ = type;
    shareParam_ = param;
}

// --- taps

void TopContent::raise(const char* event) {
    // Without a panel the event is dropped.
    if (auto* p = panel()) p->invokeCallback(std::make_shared<DisplayEvent>(event));
}

void TopContent::clickBack() {
    auto keep = back_;  // the callback may register another
    if (keep) keep();
}

void TopContent::clickBackHome() {
    auto& root = UIMain::instance();
    // The flag set by setBackIsReturnTow goes along with the return; hide() clears it.
    root->returnPanel("PanelHome", backIsReturnTow_);
    root->removeUIBackground();
}

void TopContent::clickHelp() { raise(PanelTop::EVENT_PANEL_TOP_HELP_CLICK); }

void TopContent::clickShare() {
    auto e = std::make_shared<TopShareEvent>();
    e->shareType = shareType_;
    e->shareParam = shareParam_;
    if (auto* p = panel()) p->invokeCallback(e);
}

void TopContent::clickCash() {
    if (!cashBar_.touch) return;
    // From the home layout the shared background fades out before the event is raised.
    if (type_ == PanelTop::TYPE_HOME)
        if (auto* bg = SharedBackground::current()) bg->fadeOut();
    raise(PanelTop::EVENT_PANEL_TOP_INPOUR_CASH_CLICK);
}

void TopContent::clickMoney() {
    if (!moneyBar_.touch) return;
    if (type_ == PanelTop::TYPE_HOME)
        if (auto* bg = SharedBackground::current()) bg->fadeOut();
    raise(PanelTop::EVENT_PANEL_TOP_INPOUR_MONEY_CLICK);
}

void TopContent::clickEnergy() { raise(PanelTop::EVENT_PANEL_TOP_BUY_ENERGY_CLICK); }

// --- motions

void TopContent::startMotion(const char* name, void (TopContent::*end)(const gpu::DisplayObjectPtr&)) {
    // Only one motion may drive barGroup_ at a time, so a running one is cut off before the next
    // starts.
    if (motion_) {
        auto old = std::move(motion_);
        old->cbFinished = nullptr;  // the newer motion reports instead
        old->stop();
    }
    motion_ = std::make_shared<UIGpuAnimationNew>(this, name, barGroup_, 1280, 113);
    motion_->cbFinished = Fn<void(const gpu::DisplayObjectPtr&)>(this, end);
    motion_->start();
}

void TopContent::show() {
    if (!built_) {
        fadePending_ = true;
        return;
    }
    // Cancels the hiding that an interrupted exit would have done at its end.
    outAtFadeEnd_ = false;
    setMoneyTouch(moneyShop());
    startMotion(FADE_IN, &TopContent::onFadeInEnd);
}

void TopContent::onFadeInEnd(const gpu::DisplayObjectPtr&) {
    // Keeps this content alive while the motion is released and the panel's callback runs.
    auto keep = shared();
    motion_.reset();
    // Puts the bar group back if the motion has left it without a parent.
    if (!barGroup_->layerParent()) addChild(barGroup_);
    if (auto* p = panel())
        if (auto cb = p->fadeInCb()) cb(p);
}

void TopContent::hide() {
    // An exit before the atlas arrives cancels the waiting fade-in.
    fadePending_ = false;
    backIsReturnTow_ = false;
    // Back to the common layout, which also drops the screen's own objects and counters before the
    // motion starts.
    setType(PanelTop::TYPE_COMMON);
    if (!built_) {
        // With nothing built there is no motion to wait for, so the end is reported at once.
        auto keep = hideFinished_;
        if (keep) keep();
        return;
    }
    outAtFadeEnd_ = true;
    startMotion(FADE_OUT, &TopContent::onFadeOutEnd);
}

void TopContent::onFadeOutEnd(const gpu::DisplayObjectPtr&) {
    auto keep = shared();
    motion_.reset();
    if (!barGroup_->layerParent()) addChild(barGroup_);
    // The flag is cleared as it is read, so one exit hides the panel at most once; if it was
    // withdrawn during the motion, the panel stays visible, yet the callback below still runs.
    if (std::exchange(outAtFadeEnd_, false))
        if (auto* p = panel()) p->setVisible(false);
    // Called through a copy, as the callback may register another or clear this one.
    auto cb = hideFinished_;
    if (cb) cb();
}

void TopContent::dispose() {
    if (motion_) {
        // Cut before stop(), so that no end handler runs on a content being taken down.
        motion_->cbFinished = nullptr;
        motion_->stop();
    }
    motion_.reset();
    back_ = nullptr;
    hideFinished_ = nullptr;
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
