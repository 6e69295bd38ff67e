/*
 * Passes a view to the game's class by name and keeps its close callback until the game calls the
 * launcher's class back. One callback is held at a time, and each is run at most once.
 */
#include "launcher/platform/ShellNativeViews.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "launcher/core/LogicAgentEntry.h"
#include "platform/runtime/ClassSpace.h"

namespace vt {

bool ShellNativeViews::canShow() const { return LogicAgentEntry::space().find(GAME_CLASS) != nullptr; }

void ShellNativeViews::show(const std::string& text, const std::string& closeLabel, std::function<void()> onClosed) {
    auto game = LogicAgentEntry::space().find(GAME_CLASS);
    if (!game) {
        // No screen: the view closes as soon as it opens.
        if (onClosed) onClosed();
        return;
    }
    // Stored before the call, so that a close made from within it already finds its callback.
    onClosed_ = std::move(onClosed);
    game->call(SHOW_OP, {text, closeLabel});
}

void ShellNativeViews::closed() {
    // Taken first: the callback may open the next view.
    auto fn = std::exchange(onClosed_, nullptr);
    if (fn) fn();
}

void ShellNativeViews::define(runtime::ClassSpace& space) {
    auto host = std::make_shared<ShellNativeViews>();
    auto c = std::make_shared<runtime::FnClassRef>(SHELL_CLASS);
    // The class holds the host only weakly: once the host is gone, a late close does nothing.
    std::weak_ptr<ShellNativeViews> weak = host;
    c->op(CLOSED_OP, [weak](const std::vector<std::string>&) {
        if (auto h = weak.lock()) h->closed();
        return std::optional<std::string>();
    });
    space.define(c);
    natives::NativeViewHost::install(host);
}

}  // namespace vt
