#include "features/system/DebugMessagePanel.h"

#include <algorithm>
#include <cstddef>

#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"

namespace vt {

namespace {
std::shared_ptr<DebugMessagePanel>& slot() {
    static std::shared_ptr<DebugMessagePanel> p;
    return p;
}
}  // namespace

const std::shared_ptr<DebugMessagePanel>& DebugMessagePanel::instance() {
    auto& s = slot();
    if (!s) s.reset(new DebugMessagePanel());
    return s;
}

void DebugMessagePanel::resetForTests() { slot().reset(); }

DebugMessagePanel::DebugMessagePanel() {
    sprite_ = std::make_shared<overlay::Sprite>();
    console_ = std::make_shared<overlay::Sprite>();
    console_->setVisible(false);
    sprite_->addChild(console_);
    logView_ = std::make_shared<overlay::TextField>();
    logView_->setDefaultTextFormat(overlay::TextFormat("Trebuchet MS", 12, 0xFFFF66));
    logView_->setMultiline(true);
    logView_->setWordWrap(true);
    logView_->setBackground(true, 0x000000);
    logView_->setBorder(true, 0x888888);
    logView_->setWidth(900);
    logView_->setHeight(300);
    logView_->setX(10);
    logView_->setY(10);
    console_->addChild(logView_);
    measure_ = std::make_shared<overlay::TextField>();
    measure_->setDefaultTextFormat(logView_->defaultTextFormat());
    measure_->setMultiline(true);
    measure_->setWordWrap(true);
    measure_->setWidth(logView_->boxWidth());
    input_ = std::make_shared<overlay::TextField>();
    input_->setType(overlay::TextField::INPUT);
    input_->setDefaultTextFormat(overlay::TextFormat("Trebuchet MS", 18, 0xFFFFFF));
    input_->setBackground(true, 0x333333);
    input_->setX(10);
    input_->setY(316);
    input_->setWidth(800);
    input_->setHeight(28);
    // Enter in the single-line field sends the line as " send " does.
    input_->addEventListener(ENTER_EVENT, overlay::Listener(this, &DebugMessagePanel::onEnter));
    console_->addChild(input_);
    sendLabel_ = std::make_shared<overlay::TextField>();
    sendLabel_->setDefaultTextFormat(overlay::TextFormat("Trebuchet MS", 18, 0xFFFFFF));
    sendLabel_->setBackground(true, 0x666666);
    sendLabel_->setText(" send ");
    sendLabel_->setX(820);
    sendLabel_->setY(316);
    sendLabel_->setWidth(90);
    sendLabel_->setHeight(28);
    sendLabel_->addEventListener(overlay::Event::CLICK, overlay::Listener(this, &DebugMessagePanel::onSendClick));
    console_->addChild(sendLabel_);
    toggle_ = std::make_shared<overlay::Sprite>();
    toggle_->graphics.beginFill(0x000000, 0);
    toggle_->graphics.drawRect(0, 0, 50, 50);
    toggle_->addEventListener(overlay::Event::CLICK, overlay::Listener(this, &DebugMessagePanel::onToggleClick));
    sprite_->addChild(toggle_);
    // A press on the console is the console's: the overlay's other objects never hear it.
    sprite_->addEventListener(overlay::Event::MOUSE_DOWN, overlay::Listener(this, &DebugMessagePanel::onPress));
    sprite_->addEventListener(overlay::Event::MOUSE_UP, overlay::Listener(this, &DebugMessagePanel::onPress));
    Utility::addEventListener(UtilityEvent::ERROR, UtilityListener(this, &DebugMessagePanel::onError));
    Utility::addEventListener(UtilityEvent::DEBUG, UtilityListener(this, &DebugMessagePanel::onDebug));
}

DebugMessagePanel::~DebugMessagePanel() {
    Utility::removeEventListener(UtilityEvent::ERROR, UtilityListener(this, &DebugMessagePanel::onError));
    Utility::removeEventListener(UtilityEvent::DEBUG, UtilityListener(this, &DebugMessagePanel::onDebug));
    // The display objects may outlive the panel on a stage: none may call back into it.
    sprite_->removeAllEventListeners();
    input_->removeAllEventListeners();
    sendLabel_->removeAllEventListeners();
    toggle_->removeAllEventListeners();
}

bool DebugMessagePanel::isEnabled() const { return CoreConstant::DEVELOPMENT_MODE; }

void DebugMessagePanel::onError(const UtilityEvent& e) {
    // Named after the overlay, whatever class logged the error.
    const std::string line = "[ERROR]vt.debug::DebugMessagePanel: " + e.msg;
    addErrorText(e.stackTrace ? line + "\n" + *e.stackTrace : line);
}

void DebugMessagePanel::onDebug(const UtilityEvent& e) { addText(e.msg); }

void DebugMessagePanel::addText(const std::string& text) {
    if (!isEnabled()) return;
    append(text);
}

void DebugMessagePanel::addErrorText(const std::string& text) {
    if (!isEnabled()) return;
    console_->setVisible(true);
    append(text);
}

void DebugMessagePanel::send() {
    if (!isEnabled() || !sendGmFunction) return;
    auto fn = sendGmFunction;  // the line may log out and replace the module
    fn(input_->text());
}

void DebugMessagePanel::toggle() {
    console_->setVisible(!console_->visible());
    showLines();
}

void DebugMessagePanel::onSendClick(overlay::Event& e) {
    e.stopPropagation();
    send();
}

void DebugMessagePanel::onPress(overlay::Event& e) { e.stopPropagation(); }

void DebugMessagePanel::onEnter(overlay::Event& e) {
    e.stopPropagation();
    send();
}

void DebugMessagePanel::onToggleClick(overlay::Event& e) {
    e.stopPropagation();
    toggle();
}

void DebugMessagePanel::append(const std::string& text) {
    // A full log makes room first: beyond a thousand lines as the view wraps them, its first hundred go, then
    // the new text is added.
    if (shown_ > MAX_LINES) dropShown(DROP_LINES);
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        lines_.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        wrapped_.push_back(size_t(wrappedLines(lines_.back())));
        shown_ += wrapped_.back();
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    showLines();
}

int DebugMessagePanel::wrappedLines(const std::string& line) {
    measure_->setText(line);
    return std::max(1, measure_->numLines());
}

void DebugMessagePanel::dropShown(size_t n) {
    size_t whole = 0;
    while (whole < lines_.size() && wrapped_[whole] <= n) {
        n -= wrapped_[whole];
        shown_ -= wrapped_[whole];
        ++whole;
    }
    lines_.erase(lines_.begin(), lines_.begin() + std::ptrdiff_t(whole));
    wrapped_.erase(wrapped_.begin(), wrapped_.begin() + std::ptrdiff_t(whole));
    if (n == 0 || lines_.empty()) return;
    // The next log line loses its first n wrapped lines: it goes on from the character its line n starts with.
    auto& head = lines_.front();
    measure_->setText(head);
    size_t chars = measure_->lineFirst(int(n)), byte = 0;
    for (; byte < head.size() && chars > 0; ++byte)
        if (byte + 1 >= head.size() || (static_cast<unsigned char>(head[byte + 1]) & 0xC0) != 0x80) --chars;
    head.erase(0, byte);
    const size_t left = size_t(wrappedLines(head));
    shown_ = shown_ - wrapped_.front() + left;
    wrapped_.front() = left;
}

// Only an open console lays its lines out: a start-up in development mode logs a line per missing text key, and
// laying out up to a thousand lines for each took minutes under the sanitizers with nobody looking.
void DebugMessagePanel::showLines() {
    if (!console_->visible()) return;
    std::string all;
    for (const auto& l : lines_) {
        all += l;
        all += '\n';
    }
    logView_->setText(all);
    // The newest line is the one wanted: a GM line's answer arrives at the bottom.
    logView_->setScrollV(logView_->maxScrollV());
}

}  // namespace vt
