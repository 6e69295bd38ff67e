/*
 * Joins two sources to the zone server: logged errors become client reports, and console lines
 * become commands. A console line and its answer both go through firstWord and commandOf, so the
 * command that took the line also gets the answer when the server echoes the same first word. The
 * constructor fills the command table, so lookups work from the start.
 */
#include "features/system/debug/DebugModule.h"

#include "core/base/Utility.h"
#include "core/net/TCPLink.h"
#include "features/system/DebugMessagePanel.h"
#include "features/system/debug/DebugMessages.h"
#include "features/system/debug/GmClientCommands.h"

namespace vt {

DebugModule::DebugModule() {
    Utility::addEventListener(UtilityEvent::ERROR, UtilityListener(this, &DebugModule::onErrorMsg));
    registerCommand<ForestBossGmCommand>();
    registerCommand<ForestGmCommand>();
    registerCommand<HelpGmCommand>();
    registerCommand<SoundGmCommand>();
    registerCommand<HeroFragmentGmCommand>();
    registerCommand<ArenaGmCommand>();
    registerCommand<ArtifactBattleGmCommand>();
    registerCommand<MoneyTreeGmCommand>();
    registerCommand<PurchaseGmCommand>();
    registerCommand<AddRewardGmCommand>();
    registerCommand<GuideGmCommand>();
    registerCommand<ForceLoginCommand>();
    registerCommand<ShareGmCommand>();
    registerCommand<HeroRebornCommand>();
    registerCommand<HeroResolveFragmentGmCommand>();
}

// The listener was added with this object's address, so it is removed with the same object and
// method before the module is gone.
DebugModule::~DebugModule() {
    Utility::removeEventListener(UtilityEvent::ERROR, UtilityListener(this, &DebugModule::onErrorMsg));
}

void DebugModule::initNetwork() {
    registerMessageClass<CClientError>(CClientError::MSG_NUM);
    registerMessageClass<CGmCommandRequest>(CGmCommandRequest::MSG_NUM);
    registerMessageClass<SGmCommandResponse>(SGmCommandResponse::MSG_NUM);
    addGameNetCallback(&DebugModule::gmCommandResponse);
}

void DebugModule::initUICallback() {
    // The newest module answers the console; an older one, gone at logout, is never called.
    std::weak_ptr<DebugModule> self = instance();
    DebugMessagePanel::instance()->sendGmFunction = [self](const std::string& line) {
        if (auto m = self.lock()) m->doGmCommand(line);
    };
}

std::string DebugModule::firstWord(const std::string& line) {
    const size_t blank = line.find(' ');
    return blank == std::string::npos ? line : line.substr(0, blank);
}

// "forest status" finds the forest command; "Forest status", or a line that begins with a blank,
// finds none and gets default_. The reference lives no longer than this module.
GmCommand& DebugModule::commandOf(const std::string& word) {
    // Looked up with find because [] would add a null entry for each unknown word, and the help
    // command dereferences every entry.
    auto it = gmCommands.find(word);
    return it != gmCommands.end() && it->second ? static_cast<GmCommand&>(*it->second) : default_;
}

void DebugModule::doGmCommand(const std::optional<std::string>& line) {
    if (!line || line->empty()) return;
    commandOf(firstWord(*line)).onGmCommand(*line);
}

void DebugModule::gmCommandResponse(const std::shared_ptr<SGmCommandResponse>& response) {
    Utility::debug(this, "\n[GM COMMAND] command:" + response->command + " result:\n" + response->result);
    commandOf(firstWord(response->command)).onServerResponse(response);
}

void DebugModule::onErrorMsg(const UtilityEvent& e) { sendClientErrorMsg(e.msg, e.stackTrace); }

void DebugModule::sendClientErrorMsg(const std::string& message, const std::optional<std::string>& stackTrace) {
    // Both must differ: repeating the last message or the last trace alone is not reported.
    if (std::optional<std::string>(message) == lastMessage || stackTrace == lastStackTrace) return;
    auto& link = TCPLink::shared();
    if (link.isConnected()) {
        auto msg = std::make_shared<CClientError>();
        msg->message = message;
        msg->stackTrace = stackTrace;
        link.sendMsg(msg);
    }
    // Reached only by a pair that passed the test above. After A with trace t1, A with t2 is
    // dropped and t1 stays the last trace, so B with t2 still passes.
    lastMessage = message;
    lastStackTrace = stackTrace;
}

}  // namespace vt
