#pragma once
// The debug module: client error reports and the GM console. Every error that Utility.error logs is reported
// to the zone server (1000002) in every build, while the link is connected, when both its message and its
// stack trace differ from the last pair that passed (null equals null); a pair that passes while the link is
// down is lost but still becomes the last pair. A console line's first word picks a registered client command;
// any other line goes to the server (1000003), whose answer (1000004) is routed by the first word it echoes.
// One instance through readModule, made again at logout with an empty last pair.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/main/BaseModule.h"
#include "core/base/UtilityEvent.h"
#include "features/system/debug/GmCommand.h"

namespace vt {

class SGmCommandResponse;

class DebugModule : public BaseModule {
public:
    static std::shared_ptr<DebugModule> instance() { return readModule<DebugModule>(); }

    DebugModule();
    ~DebugModule() override;

    void initNetwork() override;
    void initUICallback() override;

    void doGmCommand(const std::optional<std::string>& line);
    void gmCommandResponse(const std::shared_ptr<SGmCommandResponse>& response);
    void sendClientErrorMsg(const std::string& message, const std::optional<std::string>& stackTrace);

    // The text before the first blank (all of it without one; empty when it begins with a blank).
    static std::string firstWord(const std::string& line);

    std::map<std::string, std::shared_ptr<GmClientCommand>> gmCommands;
    std::optional<std::string> lastMessage, lastStackTrace;

private:
    template <class C>
    void registerCommand() {
        auto c = std::make_shared<C>();
        gmCommands[c->actionType()] = c;
    }
    void onErrorMsg(const UtilityEvent& e);
    GmCommand& commandOf(const std::string& word);

    DefaultGmCommand default_;
};

}  // namespace vt
