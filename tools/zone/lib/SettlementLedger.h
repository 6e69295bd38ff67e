#pragma once
// The settlement of the fights a mode hands out. A start opens the player's fight under its guid (an earlier
// fight of that player not yet settled is forgotten); the finish of that guid settles it once; the same finish
// sent again (after a re-login) gets the answer already given, marked reSent, and grants nothing. The ledger
// keys by player id, so a new connection of the same player still finds its fight, and lives as long as its
// server (ZoneServer::featureState), so two servers in one process keep their fights apart.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "HandlerTable.h"
#include "StageFights.h"
#include "ZoneServer.h"
#include "core/base/GUID.h"

namespace vt::zone {

// Fight: what the mode keeps of a started fight (its stage, formation, ...). Answer: the settlement message,
// with the members reSent and msgNum.
template <class Fight, class Answer>
class SettlementLedger {
public:
    // The ledger of that name on the server, made on first use.
    static SettlementLedger& of(ZoneServer& server, const std::string& name) {
        auto& slot = server.featureState(name);
        if (!slot) slot = std::make_shared<SettlementLedger>();
        return *std::static_pointer_cast<SettlementLedger>(slot);
    }

    void open(const std::string& playerId, const std::string& guid, Fight fight) {
        pending_[playerId] = Pending{guid, std::move(fight)};
    }

    // A new fight of the player on that stage under a fresh guid, which the battle's own check (1008002) then
    // knows as a fight of the stage; the guid to hand out.
    std::string start(const std::string& playerId, const std::string& stageId, Fight fight) {
        std::string guid = GUID::createGUID();
        open(playerId, guid, std::move(fight));
        registerFight(playerId, guid, stageId);
        return guid;
    }

    // The player's unsettled fight of that guid; null for another guid or none.
    const Fight* pending(const std::string& playerId, const std::string& guid) const {
        auto it = pending_.find(playerId);
        return it != pending_.end() && it->second.guid == guid ? &it->second.fight : nullptr;
    }

    // The player's fight leaves the ledger without a settlement (a forced quit).
    void drop(const std::string& playerId) { pending_.erase(playerId); }

    // The settlement of that guid as a new message of class Reply (Answer or one derived from it, which a
    // twin request answers under its own number), marked reSent; null unless it is the player's last settled.
    template <class Reply = Answer>
    std::shared_ptr<Reply> resent(const std::string& playerId, const std::string& guid) const {
        auto it = settled_.find(playerId);
        if (it == settled_.end() || it->second.first != guid || !it->second.second) return nullptr;
        auto again = std::make_shared<Reply>();
        static_cast<Answer&>(*again) = *it->second.second;
        again->msgNum = Reply::MSG_NUM;
        again->setId(std::to_string(Reply::MSG_NUM));  // the copied id may name the first answer's number
        again->reSent = true;
        return again;
    }

    // The pending fight of that guid ends with this answer, kept for a finish sent again.
    void settle(const std::string& playerId, const std::string& guid, std::shared_ptr<Answer> answer) {
        auto it = pending_.find(playerId);
        if (it != pending_.end() && it->second.guid == guid) pending_.erase(it);
        settled_[playerId] = {guid, std::move(answer)};
    }

    // One finish of the player's fight of guid, for a mode whose fights the battle's own check (1008002)
    // decides: the answer already given when it was settled before; refuse(why) when no fight of that guid is
    // pending or when its check never ran (it then stays pending, to be settled after its check); else
    // settle(fight, outcome) answers, and that answer is kept and replied. Reply: as for resent().
    template <class Reply = Answer, class Refuse, class Settle>
    void finish(ZoneRequest& req, const std::string& playerId, const std::string& guid, Refuse&& refuse,
                Settle&& settleFight) {
        const Fight* fight = pending(playerId, guid);
        if (!fight) {
            if (auto again = resent<Reply>(playerId, guid))
                req.reply(again);
            else
                refuse("no pending fight of that guid");
            return;
        }
        const std::optional<FightOutcome> outcome = fightOutcome(playerId, guid);
        if (!outcome) {
            refuse("the fight was never checked");
            return;
        }
        const Fight taken = *fight;
        pending_.erase(playerId);
        std::shared_ptr<Answer> answer = settleFight(taken, *outcome);
        settled_[playerId] = {guid, answer};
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
    struct Pending {
        std::string guid;
        Fight fight;
    };
    std::map<std::string, Pending> pending_;
    std::map<std::string, std::pair<std::string, std::shared_ptr<Answer>>> settled_;
};

}  // namespace vt::zone
