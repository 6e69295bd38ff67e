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
}

ShellDebugMessagePanel::~ShellDebugMessagePanel() {
    Utility::removeEventListener(UtilityEvent::ERROR, UtilityListener::keyed(this, 1, [](const UtilityEvent&) {}));
    Utility::removeEventListener(UtilityEvent::DEBUG, UtilityListener::keyed(this, 2, [](const UtilityEvent&) {}));
}

bool ShellDebugMessagePanel::isEnabled() const { return ShellCoreConstant::DEVELOPMENT_MODE; }

const std::shared_ptr<overlay::Sprite>& ShellDebugMessagePanel::display() {
    if (isEnabled() && !built_) {
        built_ = true;
        box_ = std::make_shared<overlay::TextField>();
        box_->setMultiline(true);
        box_->setWordWrap(true);
        box_->setWidth(300);
        box_->setHeight(400);
        box_->setTextFormat(overlay::TextFormat({}, 12.0, 0xFFFFFFu));
        box_->setVisible(false);
        root_->addChild(box_);
    }
    return root_;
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

void ShellDebugMessagePanel::redraw() {
    if (!box_) return;
    std::string all;
    for (const auto& l : lines_) all += "\n" + l;
    box_->setText(all);
    box_->setVisible(shown_);
}

}  // namespace vt
