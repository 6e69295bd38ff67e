/*
 * Shows the switches and the button row and turns touches into panel events. The wanted state is
 * kept in on_ and visible_, apart from the controls, so setters work before build(), which then
 * applies it. A touch changes neither array: it goes out through raise() or raiseSwitch(), and the
 * state changes only when setSwitch() or setButtonVisible() is called.
 */
#include "features/system/ui/SystemInfo.h"

#include "app/text/StringTableManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "features/system/SystemEvents.h"
#include "features/system/ui/SystemEventNames.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UISwitch.h"

namespace vt {

namespace {
constexpr int32_t SWITCH_X[SystemInfo::SWITCHES] = {90, 380, 670};
constexpr int32_t SWITCH_Y = 70;
// Both event tables are indexed by the enums Switch and Button, so their order has to follow them.
const char* const SWITCH_EVENT[SystemInfo::SWITCHES] = {SystemEventNames::MUSIC_SWITCH, SystemEventNames::SOUND_SWITCH,
                                                        SystemEventNames::STORYLINE_SWITCH};
const char* const BUTTON_EVENT[SystemInfo::BUTTONS] = {SystemEventNames::BIND_ACCOUNT, SystemEventNames::ACCOUNT_BTN,
                                                       SystemEventNames::GIFTKEY_BTN, SystemEventNames::RESIGN_BTN};
}  // namespace

// Two visible buttons take 2 * 250 + 50 = 550, so the first starts at 385 / 2 = 192 and the step
// is 300. Three start at 165 / 2 = 82 and four at -95 / 2 = -47, both with a step of 260. For none
// the result is 472, which layoutButtons() never uses.
SystemInfo::Row SystemInfo::buttonRow(int32_t visible) {
    const int32_t gap = visible == 2 ? 50 : 10;
    // Cut toward zero: four buttons start left of the view.
    const int32_t first = (WIDTH - (visible * BUTTON_W + (visible - 1) * gap)) / 2;
    return {first, BUTTON_W + gap};
}

SystemInfo::SystemInfo(GpuContentDisplayBase* c) : c_(c) {}

void SystemInfo::build() {
    if (built_ || !c_) return;
    built_ = true;
    const auto& t = StringTableManager::instance();
    addCommonBg(c_, {.width = WIDTH, .height = HEIGHT});
    const std::string icons[SWITCHES] = {"btn_music_graphic_icon", "btn_sound_graphic_icon", "btn_storyline_graphic_icon"};
    const std::string labels[SWITCHES] = {t.UI_SYSTEM_MUSIC_TXT, t.UI_SYSTEM_SOUND_TXT, t.UI_SYSTEM_STORYLINE_TXT};
    for (int i = 0; i < SWITCHES; ++i) {
        auto sw = std::dynamic_pointer_cast<UISwitch>(addSwitch(c_, {.icon = icons[i], .text = labels[i], .x = SWITCH_X[i], .y = SWITCH_Y}));
        if (!sw) continue;
        const Switch which = Switch(i);
        sw->registerClickBtnCallback(SwitchFn([this, which](bool asked, const amf::Value&) { raiseSwitch(which, asked); }));
        // Brings in a state set before the switch existed.
        sw->setOnOrOff(on_[i]);
        switches_[i] = sw;
    }
    tips_ = addText({.text = t.UI_SYSTEM_BIND_ACCOUNT_TIPS_TXT, .fontSize = 20, .color = ColorUtil::red(), .x = 40,
                     .y = BUTTON_Y - 100, .multilineW = WIDTH - 80});
    const std::string texts[BUTTONS] = {t.UI_SYSTEM_BIND_ACCOUNT_TXT, t.UI_SYSTEM_ACCOUNT_TXT, t.UI_SYSTEM_EXCHANGECODE_TXT,
                                        t.UI_SYSTEM_RESIGN_TXT};
    for (int i = 0; i < BUTTONS; ++i) {
        // No x is given here: layoutButtons() sets it for the visible buttons.
        const ButtonArgs args{.text = texts[i], .y = BUTTON_Y, .width = BUTTON_W};
        auto b = i == BIND ? addRedButton(c_, args) : addButton(c_, args);
        if (auto sb = std::dynamic_pointer_cast<UISimpleButton>(b)) {
            const std::string type = BUTTON_EVENT[i];
            sb->registerClickBtnCallback(ButtonFn([this, type](const amf::Value&) { raise(type); }));
        }
        buttons_[i] = b;
    }
    // Has to follow the loop, since buttons not yet stored are skipped.
    layoutButtons();
}

void SystemInfo::setSwitch(Switch s, bool on) {
    // Kept even when there is no control yet, for build() to apply.
    on_[s] = on;
    if (switches_[s]) switches_[s]->setOnOrOff(on);
}

void SystemInfo::setButtonVisible(Button b, bool visible) {
    visible_[b] = visible;
    layoutButtons();
}

void SystemInfo::layoutButtons() {
    int32_t n = 0;
    // Counted from the wanted state, so the row is centred for the buttons that will show.
    for (bool v : visible_) n += v ? 1 : 0;
    const Row row = buttonRow(n);
    int32_t x = row.firstX;
    for (int i = 0; i < BUTTONS; ++i) {
        if (!buttons_[i]) continue;
        buttons_[i]->setVisible(visible_[i]);
        // A hidden button does not move x on, so the row closes up without a hole. With the
        // starting state, GIFT_KEY stands at 192 and RESIGN at 492.
        if (!visible_[i]) continue;
        buttons_[i]->setX(x);
        x += row.step;
    }
    // The warning belongs to the BIND button and appears only with it.
    if (tips_) tips_->setVisible(visible_[BIND]);
}

void SystemInfo::raise(const std::string& type) {
    if (c_ && c_->panel()) c_->panel()->invokeCallback(std::make_shared<DisplayEvent>(type));
}

void SystemInfo::raiseSwitch(Switch s, bool asked) {
    // Sends the state asked for and leaves on_ as it was.
    if (c_ && c_->panel()) c_->panel()->invokeCallback(std::make_shared<SystemSwitchEvent>(SWITCH_EVENT[s], asked));
}

void SystemInfo::dispose() {
    for (auto& s : switches_) s.reset();
    for (auto& b : buttons_) b.reset();
    tips_.reset();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
