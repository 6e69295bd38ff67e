#pragma once
// The launcher's development message overlay, on the classic overlay above the GPU stage. Enabled exactly in
// development mode; disabled, it builds nothing and adding text does nothing. It shows the launcher's log
// events: an error line opens the message area ("[ERROR]", the panel's class name, ": ", the message and the
// stack trace on the next line when there is one), a debug line is the message alone. A transparent 50 x 50
// area at the top-left corner shows and hides the message area: a translucent 300 x 400 background with the
// bordered message box and, 5 below it, a command row (an input line and a " send " button). Past 1000 lines the
// oldest 100 go. Presses and releases on the overlay go no further down. Enter in the input line or the button
// hands the line to the command receiver, which exists only in development builds; the launcher sets none.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/UtilityEvent.h"
#include "platform/overlay/Event.h"
#include "platform/overlay/Sprite.h"
#include "platform/overlay/TextField.h"

namespace vt {

class ShellDebugMessagePanel {
public:
    static constexpr const char* CLASS_NAME = "vt.updater.shell.ShellDebugMessagePanel";
    static constexpr size_t MAX_LINES = 1000;
    static constexpr size_t DROP_LINES = 100;
    static constexpr double AREA_W = 300, AREA_H = 400, TOGGLE_SIZE = 50, ROW_GAP = 5;
    static constexpr const char* SEND_LABEL = " send ";
    // What the overlay raises on a single-line input field for the Enter key.
    static constexpr const char* ENTER_EVENT = "enter";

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

    const std::shared_ptr<overlay::Sprite>& toggleArea() const { return toggle_; }
    const std::shared_ptr<overlay::Sprite>& messageArea() const { return area_; }
    // The message box; the overlay scrolls it with the mouse wheel.
    const std::shared_ptr<overlay::TextField>& messageBox() const { return box_; }
    const std::shared_ptr<overlay::TextField>& commandField() const { return input_; }
    const std::shared_ptr<overlay::Sprite>& sendButton() const { return send_; }
    // The command row's line goes to the receiver (Enter in the line, or the button).
    void sendCommand();
#ifndef NDEBUG
    // The development console's receiver of a command typed in the command row.
    std::function<void(const std::string&)> sendGmFunction;
#endif

    static void resetForTests();

private:
    ShellDebugMessagePanel();
    void onLog(const UtilityEvent& e);
    void build();
    void redraw();
    void onToggleClick(overlay::Event& e);
    void onSendClick(overlay::Event& e);
    void onEnter(overlay::Event& e);
    void swallow(overlay::Event& e);

    std::shared_ptr<overlay::Sprite> root_;
    std::shared_ptr<overlay::Sprite> area_;
    std::shared_ptr<overlay::TextField> box_;
    std::shared_ptr<overlay::TextField> input_;
    std::shared_ptr<overlay::Sprite> send_;
    std::shared_ptr<overlay::Sprite> toggle_;
    std::vector<std::string> lines_;
    bool shown_ = false;
    bool built_ = false;
};

}  // namespace vt
