#pragma once
// TeamFightRelay: the relay half of the co-op fight. Every member's client runs the whole battle; each unit has
// one owning client, whose decisions (target locks, manual moves, leader skills) and absolute hp, max hp, power
// and combo points go to the others as sync records. Outbound records wait in a buffer and leave as one
// compressed batch at most every MSG_SYNC_INTERVAL stage frames, and at once at a block's end. Inbound batches
// are held until the stage is ready, the batch's block is reached and the battle runs, then applied in arrival
// order; hp records for units not spawned here yet wait until they appear.
//
// Trust: our zone server stamps each batch with its sender's seat. A stamped record only touches a unit that seat
// owns; hp, power and combo records for a unit this client owns (but not for the allied monsters, whose copies
// every client owns and takes the others' values for), and leader-skill casts for a unit the sender does not own, are refused with a log line; a
// batch from this client's own seat is refused whole. A batch without a seat (a server that does not stamp
// them) is applied as coming from the other members, every record as the receive table says.
//
// Life cycle: reset at each matching start; matched() gives the seats; stageReady() at the stage-ready push;
// the stage calls flushTeamSyncMsg once per running frame. One thread, no locking.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/BattleStage.h"
#include "battle/flow/msg/ResultInfo.h"
#include "battle/team/CSTeamFightResultInfo.h"
#include "battle/team/CSTeamSyncChatMsg.h"
#include "battle/team/ITeamFightBattle.h"
#include "core/net/NetMessage.h"
#include "platform/runtime/Fn.h"

namespace vt {

class BattleUnit;

class TeamFightRelay : public ITeamFightRelay {
public:
    static constexpr int32_t MSG_SYNC_INTERVAL = 15;
    // Real time between two snapshots of the owned units: 15 frames of 33 ms.
    static constexpr int64_t SNAPSHOT_INTERVAL_MS = 15 * 33;

    using Sender = Fn<void(const NetMessagePtr&)>;

    // Messages go straight onto the link by default.
    explicit TeamFightRelay(ITeamFightBattle* battle, Sender send = nullptr);

    // --- room state (set by the matching half)
    void reset();
    void room(const std::string& serviceId, int32_t roomId);
    void matched(int32_t mySeat, int32_t syncCenterSeat);
    void becomeSyncCenter();
    void stageReady() { hasReadyMsg_ = true; }
    bool isSyncCenter() const override { return isSyncCenter_; }
    bool hasReadyMsg() const { return hasReadyMsg_; }
    int32_t mySeat() const { return mySeat_; }

    // --- sending
    void sendSyncMsgLockTarget(int32_t frame, const std::string& unitId, const std::string& targetId,
                               int32_t srcStateId = -1) override;
    void sendSyncMsgManualMove(int32_t frame, const std::string& unitId, int32_t nextType, int32_t newLine,
                               double destX, double destY, bool relocate) override;
    void sendSyncChooseSkill(int32_t frame, const std::string& unitId) override;
    void sendSyncChangeHp(int32_t frame, const std::string& unitId, double hpChange, double hpMaxChange) override;
    void sendSyncPower(int32_t frame, const std::string& unitId, int32_t power);
    void sendSyncComboPt(int32_t frame, const std::string& unitId, int32_t comboPt);
    // Sync records of owned units are buffered, others dropped; any other record goes to the controller.
    void interpretResultInfo(const ResultInfoPtr& info) override;
    // The stage's entry after its finish check (forced at a block's end).
    void flushTeamSync(HeartBeatContext& ctx, bool force) override { flushTeamSyncMsg(ctx, force); }
    // Once per running frame after the finish check: snapshot of the owned units when due by the heart beat's
    // context (always when forced, at a block's end), the batch when due, then the held hp records.
    void flushTeamSyncMsg(HeartBeatContext& ctx, bool force);
    void flushMsg(bool force);
    void processFutureEvents();
    void sendChatMsgText(const std::string& text, const std::string& unitId) override;
    void sendChatMsgEmoji(const std::string& textureName, const std::string& atlasName,
                          const std::string& unitId) override;
    // 1038005 with the room id, straight on the link: this client's first block is loaded.
    void sendStageReadyMsg() override;
    const std::string& serviceId() const { return serviceId_; }
    int32_t roomId() const { return roomId_; }

    // --- receiving (push handlers)
    void onResultInfo(const std::shared_ptr<CSTeamFightResultInfo>& batch);
    void onChatMsg(const CSTeamSyncChatMsg& msg);

    // --- state, for tests and the view
    const std::vector<ResultInfoPtr>& syncBuffer() const { return syncBuffer_; }
    int32_t lastSyncTime() const { return lastSyncTime_; }
    size_t heldBatches() const { return msgQueue_.size(); }
    size_t heldHpRecords() const { return futureEvents_.size(); }

private:
    enum class Applied { Done, Held };
    void applyBatch(CSTeamFightResultInfo& batch);
    Applied applyRecord(const ResultInfoPtr& info, int32_t senderSeat);
    void applyHp(BattleUnit& unit, double hp, double hpMax);
    // The seat that owns the unit on this client's view of the room; ANY_SEAT for allied monsters (each client
    // owns its own copy).
    int32_t owningSeat(const BattleUnit& unit) const;
    bool senderOwns(const BattleUnit& unit, int32_t senderSeat) const;
    void snapshot(int32_t frame);
    void send(const NetMessagePtr& msg);
    IBattleStage* stage() const;
    int32_t frame() const;

    static constexpr int32_t ANY_SEAT = -2;

    ITeamFightBattle* battle_;
    Sender send_;
    std::string serviceId_;
    int32_t roomId_ = -1;
    int32_t mySeat_ = -1;
    int32_t syncCenterSeat_ = -1;
    bool isSyncCenter_ = false;
    bool hasReadyMsg_ = false;
    std::vector<ResultInfoPtr> syncBuffer_;
    int32_t lastSyncTime_ = -1;
    std::vector<std::shared_ptr<CSTeamFightResultInfo>> msgQueue_;
    struct Future {
        ResultInfoPtr record;
        int32_t senderSeat;
    };
    std::vector<Future> futureEvents_;
};

}  // namespace vt
