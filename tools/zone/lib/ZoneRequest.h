#pragma once
// One request as a handler sees it: the message (the registered class when the number has one), the session of
// its connection, and the helpers every handler needs on the stored player. Replies are collected and sent
// after the handler returns, and only once its changes are on disk, so a server killed at any point has never
// answered for a change it lost. A refused request (refuse(), markRefused()) leaves the store as it found it.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PlayerStore.h"
#include "core/net/NetMessage.h"
#include "platform/amf/Value.h"

namespace vt::zone {

class ZoneServer;

// What a connection knows of its player between requests.
struct ZoneSession {
    int connection = 0;
    ZoneAccountPtr account;  // set by a successful zone login
    bool loggedIn() const { return account != nullptr; }
};

// The currencies that charge and grant move; each is capped at 2,000,000,000 as the client caps it.
enum class Currency { Money, Cash, Energy, Exp };

class ZoneRequest {
public:
    static constexpr int64_t CAP = 2'000'000'000;

    ZoneRequest(ZoneServer& server, ZoneSession& session, int32_t msgNum, amf::Value value);

    int32_t msgNum() const { return msgNum_; }
    const amf::Value& value() const { return value_; }
    // The message as its registered class; null when the body is not one.
    template <class T>
    std::shared_ptr<T> as() const {
        return value_.isTyped() ? std::dynamic_pointer_cast<T>(value_.asTyped()) : nullptr;
    }
    ZoneServer& server() { return server_; }
    ZoneSession& session() { return session_; }
    // The logged-in player's record; null before the zone login or before the player is created.
    DUserInfoPtr user() const { return session_.account ? session_.account->user : nullptr; }

    // Queues a message to this connection.
    void reply(const NetMessagePtr& msg);
    // Queues a push to another connection (a member online), sent with the replies once the changes are on
    // disk; a refused request sends none.
    void pushTo(int connection, const NetMessagePtr& msg);
    // Answers with the feature's failure message for `code` (the code table of the request's number group), or,
    // for a group without one, with the server's dialog push naming the request and the code.
    void refuse(int32_t code, const std::string& why);
    // Takes `amount` from the player when there is enough; false (nothing taken) otherwise.
    bool charge(Currency c, int64_t amount, const std::string& reason);
    // Adds `amount`, clamped at the cap; player exp raises the level as the client's record does.
    void grant(Currency c, int64_t amount, const std::string& reason);
    // Hero exp: each of these heroes the player owns gets the whole amount, levelling by the hero table.
    void grantHeroExp(const std::vector<std::string>& heroIds, int64_t amount, const std::string& reason);
    // Adds items to the player's materials of that kind ("item", …), clamped at the cap.
    void grantItem(const std::string& kind, const std::string& dataId, int64_t count, const std::string& reason);
    // The player changed: it is written before any reply goes out. (Every account the request found is
    // compared with its stored record, so a change is written even when this was not called.)
    void markChanged() { changed_ = true; }
    // The request was answered as refused with a feature's own failure message: what it changed is undone.
    void markRefused() { refused_ = true; }

    bool changed() const { return changed_; }
    bool refused() const { return refused_; }
    // Cash or energy was charged: the day's consumption push follows the replies.
    bool spent() const { return spent_; }
    std::vector<NetMessagePtr>& replies() { return replies_; }
    std::vector<std::pair<int, NetMessagePtr>>& pushes() { return pushes_; }

private:
    ZoneServer& server_;
    ZoneSession& session_;
    int32_t msgNum_;
    amf::Value value_;
    std::vector<NetMessagePtr> replies_;
    std::vector<std::pair<int, NetMessagePtr>> pushes_;
    bool changed_ = false;
    bool refused_ = false;
    bool spent_ = false;
};

}  // namespace vt::zone
