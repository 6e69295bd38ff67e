#pragma once
// The launcher's development message overlay, on the classic overlay above the GPU stage. Enabled exactly in
// development mode; disabled, it builds nothing and adding text does nothing. It shows the launcher's log
// events: an error line opens the message area ("[ERROR]", the panel's class name, ": ", the message and the
// stack trace on the next line when there is one), a debug line is the message alone. A 50 x 50 area at the
// top-left corner shows and hides the messages. Past 1000 lines the oldest 100 go. The command line's
// receiver exists only in development builds; the launcher sets none.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/UtilityEvent.h"
#include "platform/overlay/Sprite.h"
#include "platform/overlay/TextField.h"

namespace vt {

class ShellDebugMessagePanel {
public:
    static constexpr const char* CLASS_NAME = "vt.updater.shell.ShellDebugMessagePanel";
    static constexpr size_t MAX_LINES = 1000;
    static constexpr size_t DROP_LINES = 100;

    static ShellDebugMessagePanel& instance();
    ~ShellDebugMessagePanel();

    bool isEnabled() const;
    // Builds the (hidden) message area and the toggle when enabled; the overlay's display root.
    const std::shared_ptr<overlay::Sprite>& display();
    void addText(const std::string& text);
    void addErrorText(const std::string& text);
    // The toggle area was clicked.
    void toggle();
    bool messagesShown() const { return shown_; }
    const std::vector<std::string>& lines() const { return lines_; }
#ifndef NDEBUG
    // The development console's receiver of a command typed in the command row.
    std::function<void(const std::string&)> sendGmFunction;
    void sendCommand(const std::string& text) {
        if (sendGmFunction) sendGmFunction(text);
    }
#endif

    static void resetForTests();

private:
    ShellDebugMessagePanel();
    void onLog(const UtilityEvent& e);
    void redraw();

    std::shared_ptr<overlay::Sprite> root_;
    std::shared_ptr<overlay::TextField> box_;
    std::vector<std::string> lines_;
    bool shown_ = false;
    bool built_ = false;
};

}  // namespace vt
