#include "features/system/DebugMessagePanel.h"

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
    logView_ = std::make_shared<overlay::TextField>();
    logView_->setDefaultTextFormat(overlay::TextFormat("Trebuchet MS", 14, 0xFFFF66));
    logView_->setMultiline(true);
    logView_->setWordWrap(true);
    logView_->setBackground(true, 0x000000);
    logView_->setWidth(900);
    logView_->setHeight(300);
    logView_->setX(10);
    logView_->setY(10);
    logView_->setVisible(false);
    sprite_->addChild(logView_);
    Utility::addEventListener(UtilityEvent::ERROR, UtilityListener(this, &DebugMessagePanel::onError));
}

DebugMessagePanel::~DebugMessagePanel() {
    Utility::removeEventListener(UtilityEvent::ERROR, UtilityListener(this, &DebugMessagePanel::onError));
}

void DebugMessagePanel::onError(const UtilityEvent& e) {
    addErrorText(e.stackTrace ? e.msg + "\n" + *e.stackTrace : e.msg);
}

void DebugMessagePanel::addErrorText(const std::string& text) {
    if (!CoreConstant::DEVELOPMENT_MODE) return;
    logView_->setVisible(true);
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        lines_.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    while (lines_.size() > MAX_LINES) lines_.erase(lines_.begin(), lines_.begin() + DROP_LINES);
    std::string all;
    for (const auto& l : lines_) {
        all += l;
        all += '\n';
    }
    logView_->setText(all);
}

}  // namespace vt
