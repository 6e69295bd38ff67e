#pragma once
// The settlement of the fights a mode hands out. A start opens the player's fight under its guid (an earlier
// fight of that player not yet settled is forgotten); the finish of that guid settles it once; the same finish
// sent again (after a re-login) gets the answer already given, marked reSent, and grants nothing. The ledger
// keys by player id, so a new connection of the same player still finds its fight, and keeps each player's
// row in its server's store (one AMF3 row per player in the store's state), so a fight outlives a restart and
// a refused request leaves the ledger as it was. Fight: a number, or a struct that lists its members with
// `void fields(amf::Fields&)` as a typed class does.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "HandlerTable.h"
#include "StageFights.h"
#include "ZoneServer.h"
#include "core/base/GUID.h"
#include "platform/amf/Codec.h"

namespace vt::zone {

// Fight: what the mode keeps of a started fight (its stage, formation, ...). Answer: the settlement message,
// with the members reSent and msgNum.
template <class Fight, class Answer>
class SettlementLedger {
public:
    explicit SettlementLedger(ZoneServer& server, std::string name) : server_(server), name_(std::move(name)) {}

    // The ledger of that name on the server, made on first use.
    static SettlementLedger& of(ZoneServer& server, const std::string& name) {
        auto& slot = server.featureState(name);
        if (!slot) slot = std::make_shared<SettlementLedger>(server, name);
        return *std::static_pointer_cast<SettlementLedger>(slot);
    }

    void open(const std::string& playerId, const std::string& guid, Fight fight) {
        Row r = row(playerId);
        r.guid = guid;
        r.fight = std::move(fight);
        put(playerId, r);
    }

    // A new fight of the player on that stage under a fresh guid, which the battle's own check (1008002) then
    // knows as a fight of the stage and checks against its enemies; the guid to hand out.
    std::string start(const std::string& playerId, const FightStage& stage, Fight fight) {
        std::string guid = GUID::createGUID();
        open(playerId, guid, std::move(fight));
        registerFight(server_, playerId, guid, stage);
        return guid;
    }

    // The player's unsettled fight of that guid; none for another guid or none.
    std::optional<Fight> pending(const std::string& playerId, const std::string& guid) const {
        Row r = row(playerId);
        if (r.guid.empty() || r.guid != guid) return std::nullopt;
        return r.fight;
    }

    // The player's fight leaves the ledger without a settlement (a forced quit).
    void drop(const std::string& playerId) {
        Row r = row(playerId);
        if (r.guid.empty()) return;
        r.guid.clear();
        r.fight = Fight{};
        put(playerId, r);
    }

    // The settlement of that guid as a new message of class Reply (Answer or one derived from it, which a
    // twin request answers under its own number), marked reSent; null unless it is the player's last settled.
    template <class Reply = Answer>
    std::shared_ptr<Reply> resent(const std::string& playerId, const std::string& guid) const {
        Row r = row(playerId);
        if (r.settledGuid != guid || guid.empty() || !r.settled) return nullptr;
        auto again = std::make_shared<Reply>();
        static_cast<Answer&>(*again) = *r.settled;
        again->msgNum = Reply::MSG_NUM;
        again->setId(std::to_string(Reply::MSG_NUM));  // the copied id may name the first answer's number
        again->reSent = true;
        return again;
    }

    // The pending fight of that guid ends with this answer, kept for a finish sent again.
    void settle(const std::string& playerId, const std::string& guid, std::shared_ptr<Answer> answer) {
        Row r = row(playerId);
        if (r.guid == guid) {
            r.guid.clear();
            r.fight = Fight{};
        }
        r.settledGuid = guid;
        r.settled = std::move(answer);
        put(playerId, r);
    }

    // One finish of the player's fight of guid, for a mode whose fights the battle's own check (1008002)
    // decides: the answer already given when it was settled before; refuse(why) when no fight of that guid is
    // pending or when its check never ran (it then stays pending, to be settled after its check); else
    // settle(fight, outcome) answers, and that answer is kept and replied. Reply: as for resent().
    template <class Reply = Answer, class Refuse, class Settle>
    void finish(ZoneRequest& req, const std::string& playerId, const std::string& guid, Refuse&& refuse,
                Settle&& settleFight) {
        const std::optional<Fight> fight = pending(playerId, guid);
        if (!fight) {
            if (auto again = resent<Reply>(playerId, guid))
                req.reply(again);
            else
                refuse("no pending fight of that guid");
            return;
        }
        const std::optional<FightOutcome> outcome = fightOutcome(server_, playerId, guid);
        if (!outcome) {
            refuse("the fight was never checked");
            return;
        }
        std::shared_ptr<Answer> answer = settleFight(*fight, *outcome);
        settle(playerId, guid, answer);
        req.reply(answer);
    }

    // The mode's finish request (Request, naming the fight's guid) as finish() answers it for the logged-in
    // player, whose record settle(player, fight, outcome) changes. Refused with a new Reply whose `code` field
    // holds refusedCode when the request is unreadable, when there is no player, and where finish() refuses.
    template <class Request, class Reply = Answer, class Settle>
    void finishRequest(ZoneRequest& req, int32_t Answer::*code, int32_t refusedCode, Settle&& settleFight) {
        auto refuse = [&](const std::string& why) {
            auto answer = std::make_shared<Reply>();
            (*answer).*code = refusedCode;
            replyRefused(req, answer, refusedCode, why);
        };
        auto msg = req.as<Request>();
        auto u = req.user();
        if (!msg || !u) {
            refuse("no finish");
            return;
        }
        finish<Reply>(req, u->id, msg->guid, refuse,
                      [&](const Fight& fight, const FightOutcome& outcome) { return settleFight(*u, fight, outcome); });
    }

private:
    // A player's row of the ledger in the store: the pending fight (guid empty: none) and the last settlement.
    struct Row : amf::Typed {
        std::string guid;
        Fight fight{};
        std::string settledGuid;
        std::shared_ptr<Answer> settled;
        void fields(amf::Fields& f) override {
            f("guid", guid);
            if constexpr (std::is_arithmetic_v<Fight>) f("fight", fight);
            else fight.fields(f);
            f("settledGuid", settledGuid);
            f("settled", settled);
        }
    };

    Row row(const std::string& playerId) const {
        const std::vector<uint8_t>* bytes = server_.store().state(name_, playerId);
        if (!bytes) return Row{};
        try {
            if (auto r = amf::decodeAs<Row>(*bytes)) return *r;
        } catch (const std::exception&) {
        }
        server_.log("ledger " + name_ + ": the row of a player does not read; it counts as empty");
        return Row{};
    }

    void put(const std::string& playerId, const Row& r) {
        if (r.guid.empty() && r.settledGuid.empty()) {
            server_.store().putState(name_, playerId, std::nullopt);
            return;
        }
        server_.store().putState(name_, playerId, amf::encodeAs(std::make_shared<Row>(r)));
    }

    ZoneServer& server_;
    std::string name_;
};

}  // namespace vt::zone
