#include "launcher/display/ShellDebugMessagePanel.h"

#include "core/base/Utility.h"
#include "launcher/core/ShellCoreConstant.h"

namespace vt {

namespace {
std::unique_ptr<ShellDebugMessagePanel>& slot() {
    static std::unique_ptr<ShellDebugMessagePanel> s;
    return s;
}
}  // namespace

ShellDebugMessagePanel& ShellDebugMessagePanel::instance() {
    if (!slot()) slot().reset(new ShellDebugMessagePanel());
    return *slot();
}

void ShellDebugMessagePanel::resetForTests() { slot().reset(); }

ShellDebugMessagePanel::ShellDebugMessagePanel() : root_(std::make_shared<overlay::Sprite>()) {
    Utility::addEventListener(UtilityEvent::ERROR, UtilityListener::keyed(this, 1, [this](const UtilityEvent& e) { onLog(e); }));
    Utility::addEventListener(UtilityEvent::DEBUG, UtilityListener::keyed(this, 2, [this](const UtilityEvent& e) { onLog(e); }));
    // The game under the overlay must not take a press meant for the overlay.
    root_->addEventListener(overlay::Event::MOUSE_DOWN, overlay::Listener(this, &ShellDebugMessagePanel::swallow));
    root_->addEventListener(overlay::Event::MOUSE_UP, overlay::Listener(this, &ShellDebugMessagePanel::swallow));
}

ShellDebugMessagePanel::~ShellDebugMessagePanel() {
    Utility::removeEventListener(UtilityEvent::ERROR, UtilityListener::keyed(this, 1, [](const UtilityEvent&) {}));
    Utility::removeEventListener(UtilityEvent::DEBUG, UtilityListener::keyed(this, 2, [](const UtilityEvent&) {}));
    root_->removeAllEventListeners();
    if (toggle_) toggle_->removeAllEventListeners();
    if (send_) send_->removeAllEventListeners();
    if (input_) input_->removeAllEventListeners();
}

bool ShellDebugMessagePanel::isEnabled() const { return ShellCoreConstant::DEVELOPMENT_MODE; }

const std::shared_ptr<overlay::Sprite>& ShellDebugMessagePanel::display() {
    if (isEnabled() && !built_) build();
    return root_;
}

void ShellDebugMessagePanel::build() {
    built_ = true;
    area_ = std::make_shared<overlay::Sprite>();
    area_->graphics.beginFill(0x000000, 0.5);
    area_->graphics.drawRect(0, 0, AREA_W, AREA_H);
    area_->graphics.endFill();
    box_ = std::make_shared<overlay::TextField>();
    box_->setMultiline(true);
    box_->setWordWrap(true);
    box_->setBorder(true, 0xFFFFFF);
    box_->setWidth(AREA_W);
    box_->setHeight(AREA_H);
    box_->setTextFormat(overlay::TextFormat({}, 12.0, 0xFFFFFFu));
    area_->addChild(box_);

    // The command row: the input line and the send button beside it.
    input_ = std::make_shared<overlay::TextField>();
    input_->setType(overlay::TextField::INPUT);
    input_->setBorder(true, 0xFFFFFF);
    input_->setBackground(true, 0x000000);
    input_->setTextFormat(overlay::TextFormat({}, 18.0, 0xFFFFFFu));
    input_->setWidth(AREA_W - 70);
    input_->setHeight(26);
    input_->setY(AREA_H + ROW_GAP);
    input_->addEventListener(ENTER_EVENT, overlay::Listener(this, &ShellDebugMessagePanel::onEnter));
    area_->addChild(input_);
    send_ = std::make_shared<overlay::Sprite>();
    send_->graphics.beginFill(0x404040, 1);
    send_->graphics.drawRect(0, 0, 64, 26);
    send_->graphics.endFill();
    auto label = std::make_shared<overlay::TextField>();
    label->setMouseEnabled(false);
    label->setTextFormat(overlay::TextFormat({}, 18.0, 0xFFFFFFu));
    label->setWidth(64);
    label->setHeight(26);
    label->setText(SEND_LABEL);
    send_->addChild(label);
    send_->setX(AREA_W - 64);
    send_->setY(AREA_H + ROW_GAP);
    send_->addEventListener(overlay::Event::CLICK, overlay::Listener(this, &ShellDebugMessagePanel::onSendClick));
    area_->addChild(send_);
    area_->setVisible(false);
    root_->addChild(area_);

    // The toggle: a transparent area that still takes the pointer.
    toggle_ = std::make_shared<overlay::Sprite>();
    toggle_->graphics.beginFill(0x000000, 0);
    toggle_->graphics.drawRect(0, 0, TOGGLE_SIZE, TOGGLE_SIZE);
    toggle_->graphics.endFill();
    toggle_->addEventListener(overlay::Event::CLICK, overlay::Listener(this, &ShellDebugMessagePanel::onToggleClick));
    root_->addChild(toggle_);
    redraw();
}

void ShellDebugMessagePanel::onLog(const UtilityEvent& e) {
    if (e.type == UtilityEvent::ERROR) {
        std::string line = "[ERROR]" + std::string(CLASS_NAME) + ": " + e.msg;
        if (e.stackTrace && !e.stackTrace->empty()) line += "\n" + *e.stackTrace;
        addErrorText(line);
    } else {
        addText(e.msg);
    }
}

void ShellDebugMessagePanel::addText(const std::string& text) {
    if (!isEnabled()) return;
    if (lines_.size() > MAX_LINES) lines_.erase(lines_.begin(), lines_.begin() + DROP_LINES);
    lines_.push_back(text);
    redraw();
}

void ShellDebugMessagePanel::addErrorText(const std::string& text) {
    if (!isEnabled()) return;
    shown_ = true;
    addText(text);
}

void ShellDebugMessagePanel::toggle() {
    if (!isEnabled()) return;
    shown_ = !shown_;
    redraw();
}

void ShellDebugMessagePanel::onToggleClick(overlay::Event&) { toggle(); }
void ShellDebugMessagePanel::onSendClick(overlay::Event&) { sendCommand(); }
void ShellDebugMessagePanel::onEnter(overlay::Event&) { sendCommand(); }
void ShellDebugMessagePanel::swallow(overlay::Event& e) { e.stopPropagation(); }

void ShellDebugMessagePanel::sendCommand() {
    if (!input_) return;
#ifndef NDEBUG
    if (sendGmFunction) sendGmFunction(input_->text());
#endif
}

void ShellDebugMessagePanel::redraw() {
    if (!box_) return;
    area_->setVisible(shown_);
    // Hidden messages are not laid out: laying out up to a thousand lines for every line logged took minutes
    // under the sanitizers with nobody looking; showing them lays them out.
    if (!shown_) return;
    std::string all;
    for (const auto& l : lines_) all += "\n" + l;
    box_->setText(all);
    // The box shows its last lines.
    box_->setScrollV(box_->maxScrollV());
}

}  // namespace vt
