// The bag's item operations (group 25): opening treasure boxes (1025001), one or up to ten at once, each box
// drawing its contents from the item table's weighted box of rewards, and resolving the whole stack of one
// hero's fragments (1025003) into the item the hero's fragment record names. Both are checked against the
// stored player and the design tables before anything moves; a refusal changes nothing.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "HandlerTable.h"
#include "StageFights.h"
#include "ZoneServer.h"
#include "core/base/Module.h"
#include "core/base/RandomBox.h"
#include "features/bag/ItemMessages.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"

namespace vt::zone {

namespace {

constexpr const char* BOX_REASON = "ITEM_OPEN_TREASUREBOX";
constexpr const char* RESOLVE_REASON = "RESOLVE_HERO_FRAGMENT";
// The bag asks for one box, or for up to ten with its use-ten button.
constexpr int32_t MOST_BOXES = 10;
const std::string BOXES = "605";
const std::string FRAGMENTS = "401";

int32_t held(const DUserInfo& u, const std::string& kind, const std::string& id) {
    auto k = u.materials.find(kind);
    if (k == u.materials.end()) return 0;
    auto it = k->second.find(id);
    return it == k->second.end() ? 0 : it->second;
}

// Sets the count; an emptied entry leaves the record, as the client drops it from its bag.
void setHeld(DUserInfo& u, const std::string& kind, const std::string& id, int32_t n) {
    auto& items = u.materials[kind];
    if (n > 0)
        items[id] = n;
    else
        items.erase(id);
}

// --- 1025001

void onOpenBox(ZoneRequest& req) {
    auto msg = req.as<COpenTreasureBoxRequest>();
    auto u = req.user();
    auto answer = std::make_shared<SOpenTreasureBoxResponse>();
    if (!msg || !u) {
        answer->status = SOpenTreasureBoxResponse::STATUS_FAIL_DATA_NOT_EXIST;
        return replyRefused(req, answer, answer->status, "no box request of a player");
    }
    answer->boxID = msg->boxID;
    answer->number = msg->number;
    auto box = ItemContainer::instance()->readTreBox(msg->boxID);
    std::string why;
    if (!box) {
        why = "no box " + msg->boxID + " in the item table";
    } else if (!box->isOpen) {
        why = "box " + msg->boxID + " does not open";
    } else if (!box->randItems || box->randItems->size() == 0) {
        why = "box " + msg->boxID + " holds nothing";
    } else if (msg->number < 1 || msg->number > MOST_BOXES) {
        why = std::to_string(msg->number) + " boxes at once";
    } else if (box->isLottery && msg->number != 1) {
        // Its contents are shown as one draw: opened one at a time.
        why = "lottery box " + msg->boxID + " opened " + std::to_string(msg->number) + " at once";
    }
    if (!why.empty()) {
        answer->status = SOpenTreasureBoxResponse::STATUS_FAIL_DATA_NOT_EXIST;
        return replyRefused(req, answer, answer->status, why);
    }
    const int32_t owned = held(*u, BOXES, box->id);
    if (owned < msg->number) {
        answer->status = SOpenTreasureBoxResponse::STATUS_FAIL_AMOUNT_NOT_ENOUGH;
        return replyRefused(req, answer, answer->status,
                            "holds " + std::to_string(owned) + " of box " + box->id + ", opens " +
                                std::to_string(msg->number));
    }
    setHeld(*u, BOXES, box->id, owned - msg->number);
    req.markChanged();
    std::vector<DRewardInfoPtr> rewards;
    // Each box draws `amount` distinct entries (all of them when it holds no more).
    const int32_t draws = std::max(box->amount, 1);
    for (int32_t i = 0; i < msg->number; ++i) {
        auto drawn = box->randItems->random(draws);
        if (!drawn) continue;
        for (const auto& v : *drawn) {
            auto r = v.isTyped() ? std::dynamic_pointer_cast<RewardData>(v.asTyped()) : nullptr;
            if (!r) {
                req.server().log("box " + box->id + " drew an entry that is no reward");
                continue;
            }
            if (auto g = grantDesignReward(req, *r, BOX_REASON)) rewards.push_back(g);
        }
    }
    if (!rewards.empty()) answer->rewards = std::move(rewards);
    answer->status = SOpenTreasureBoxResponse::STATUS_SUCCESS;
    req.reply(answer);
}

// --- 1025003

void onResolveFragments(ZoneRequest& req) {
    auto msg = req.as<CResolveFragmentRequest>();
    auto u = req.user();
    auto answer = std::make_shared<SResolveFragmentResponse>();
    // The reply knows one failure, which the bag shows as too few items; the log says which check failed.
    answer->code = SResolveFragmentResponse::FAIL_AMOUNT_NOT_ENOUGH;
    if (!msg || !u) return replyRefused(req, answer, answer->code, "no resolve request of a player");
    answer->heroDataId = msg->heroDataId;
    auto fragment = HeroContainer::instance()->readfragments(msg->heroDataId);
    if (!fragment || fragment->resolveNumber <= 0 || fragment->resolveId.empty())
        return replyRefused(req, answer, answer->code, "the fragments of " + msg->heroDataId + " do not resolve");
    const int32_t owned = held(*u, FRAGMENTS, msg->heroDataId);
    if (owned <= 0) return replyRefused(req, answer, answer->code, "no fragments of " + msg->heroDataId);
    // The whole stack goes; its yield is computed in 64 bits and held to the cap of what a player can own.
    const int64_t yield = std::min<int64_t>(int64_t(fragment->resolveNumber) * owned, ZoneRequest::CAP);
    RewardData product;
    product.type = fragment->resolveType;
    product.rewardDataID = fragment->resolveId;
    product.amountMin = product.amountMax = static_cast<int32_t>(yield);
    setHeld(*u, FRAGMENTS, msg->heroDataId, 0);
    req.markChanged();
    auto granted = grantDesignReward(req, product, RESOLVE_REASON);
    if (!granted)
        return replyRefused(req, answer, answer->code,
                            "the fragments of " + msg->heroDataId + " resolve into nothing this server keeps");
    answer->code = SResolveFragmentResponse::SUCCESS;
    answer->addRewards.push_back(granted);
    req.reply(answer);
}

void registerClasses() {
    // The boxes' contents are weighted boxes of rewards in the item table.
    ItemContainer::registerClassAliases();
    RandomBox::registerClassAlias();
    Module::registerMessageClass<COpenTreasureBoxRequest>(COpenTreasureBoxRequest::MSG_NUM);
    Module::registerMessageClass<SOpenTreasureBoxResponse>(SOpenTreasureBoxResponse::MSG_NUM);
    Module::registerMessageClass<CResolveFragmentRequest>(CResolveFragmentRequest::MSG_NUM);
    Module::registerMessageClass<SResolveFragmentResponse>(SResolveFragmentResponse::MSG_NUM);
}

}  // namespace

const FeatureHandlers& itemHandlers() {
    static const FeatureHandlers h{
        .name = "item",
        .handlers = {{COpenTreasureBoxRequest::MSG_NUM, &onOpenBox},
                     {CResolveFragmentRequest::MSG_NUM, &onResolveFragments}},
        .registerClasses = &registerClasses,
    };
    return h;
}

}  // namespace vt::zone
