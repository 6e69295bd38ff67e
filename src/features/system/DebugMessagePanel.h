#pragma once
// The development-mode overlay on the classic display, the GM console: a log view of the debug lines and the
// error texts (every error opens it; beyond 1000 lines as the view wraps them, the first 100 of those are
// dropped), a command line whose
// " send " button or Enter key hands the whole line to sendGmFunction, and an invisible 50 x 50 square at the
// top-left corner that opens and closes the console. It hears every debug line and error report of the framework
// and the uncaught errors of the entry. Outside development mode it shows nothing and takes no line.
#include <functional>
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
    // What the overlay's stage raises on a single-line field when Enter is pressed in it.
    static constexpr const char* ENTER_EVENT = "enter";

    static const std::shared_ptr<DebugMessagePanel>& instance();
    static void resetForTests();
    ~DebugMessagePanel() override;

    std::shared_ptr<overlay::DisplayObject> display() override { return sprite_; }
    void addErrorText(const std::string& text) override;
    // A log line; nothing outside development mode.
    void addText(const std::string& text);
    bool isEnabled() const;

    // Receives a typed line (the debug module's doGmCommand).
    std::function<void(const std::string&)> sendGmFunction;
    // The command line's text, as " send " and Enter pass it on; the field is not cleared.
    void send();
    void toggle();
    const std::shared_ptr<overlay::TextField>& commandLine() const { return input_; }

    bool logViewOpen() const { return console_->visible(); }
    const std::vector<std::string>& lines() const { return lines_; }
    // The lines the view shows after word wrap.
    size_t shownLines() const { return shown_; }
    const std::shared_ptr<overlay::TextField>& logView() const { return logView_; }

private:
    DebugMessagePanel();
    void onError(const UtilityEvent& e);
    void onDebug(const UtilityEvent& e);
    void onSendClick(overlay::Event& e);
    void onEnter(overlay::Event& e);
    void onPress(overlay::Event& e);
    void onToggleClick(overlay::Event& e);
    void append(const std::string& text);
    void showLines();
    // How many lines of the view a log line takes once wrapped.
    int wrappedLines(const std::string& line);
    // Drops the view's first n wrapped lines: whole log lines, then the head of the one cut.
    void dropShown(size_t n);

    std::shared_ptr<overlay::Sprite> sprite_;
    std::shared_ptr<overlay::TextField> logView_, input_, sendLabel_;
    // Lays out one log line as the view would, to count its wrapped lines without laying out the whole log.
    std::shared_ptr<overlay::TextField> measure_;
    std::shared_ptr<overlay::Sprite> console_, toggle_;
    std::vector<std::string> lines_;
    std::vector<size_t> wrapped_;  // per log line, the view's lines it takes
    size_t shown_ = 0;             // the view's lines, all told
};

}  // namespace vt
