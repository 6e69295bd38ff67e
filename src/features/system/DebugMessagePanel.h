#pragma once
// The development-mode overlay on the classic display: a log view that opens with the first error text and
// keeps the last lines (beyond 1000 lines the first 100 are dropped). It hears every error report of the
// framework (Utility::error) and the uncaught errors of the entry. Outside development mode it does nothing.
// The GM console's input line belongs to the system menu's console and is not part of this overlay yet.
#include <memory>
#include <string>
#include <vector>

#include "app/ui/IDebugOverlay.h"
#include "core/base/UtilityEvent.h"
#include "platform/overlay/Sprite.h"
#include "platform/overlay/TextField.h"

namespace vt {

class DebugMessagePanel : public IDebugOverlay {
public:
    static constexpr size_t MAX_LINES = 1000;
    static constexpr size_t DROP_LINES = 100;

    static const std::shared_ptr<DebugMessagePanel>& instance();
    static void resetForTests();
    ~DebugMessagePanel() override;

    std::shared_ptr<overlay::DisplayObject> display() override { return sprite_; }
    void addErrorText(const std::string& text) override;

    bool logViewOpen() const { return logView_->visible(); }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    DebugMessagePanel();
    void onError(const UtilityEvent& e);

    std::shared_ptr<overlay::Sprite> sprite_;
    std::shared_ptr<overlay::TextField> logView_;
    std::vector<std::string> lines_;
};

}  // namespace vt
