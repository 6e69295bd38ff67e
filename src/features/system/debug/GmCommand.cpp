/*
 * Gives the console its path to the server and the parsing helpers that the client commands share.
 * A line goes out unchanged, and a player record in the answer is written into the current user.
 */
#include "features/system/debug/GmCommand.h"

#include <cstdlib>

#include "core/net/NetMessageHelper.h"
#include "features/system/debug/DebugMessages.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/DUserInfo.h"

namespace vt {

void DefaultGmCommand::onGmCommand(const std::string& line) {
    auto msg = std::make_shared<CGmCommandRequest>();
    msg->command = line;
    // No reply named: no spinner, no touch block, no watchdog; offline the link queues it.
    NetMessageHelper::sendMsg(msg);
}

void DefaultGmCommand::onServerResponse(const std::shared_ptr<SGmCommandResponse>& response) {
    if (!response || !response->info.isTyped()) return;
    auto info = std::dynamic_pointer_cast<DUserInfo>(response->info.asTyped());
    // Null while no player is held, hence the test below.
    auto u = user();
    if (info && u) u->initByMsg(*info);
}

std::vector<std::string> DefaultGmCommand::words(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t blank = line.find(' ', start);
        // A trailing blank leaves start at the line's end, where substr gives an empty word. The
        // result therefore has at least one word.
        out.push_back(line.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos) return out;
        start = blank + 1;
    }
}

int32_t DefaultGmCommand::number(const std::vector<std::string>& w, size_t i) {
    if (i >= w.size() || w[i].empty()) return 0;
    char* end = nullptr;
    const double v = std::strtod(w[i].c_str(), &end);
    // The whole word must parse, so "12abc" gives 0 and "12.9" gives 12. The negated range test
    // also turns NaN into 0, and keeps the cast within int32_t.
    if (end == w[i].c_str() || *end != '\0' || !(v > -2147483649.0 && v < 2147483648.0)) return 0;
    return static_cast<int32_t>(v);
}

std::shared_ptr<User> DefaultGmCommand::user() { return UserManager::instance().user; }

}  // namespace vt
