#pragma once
// The room view of the team-fight screen: the chosen stage's card (not clickable), three member rows filled in
// arrival order (a member leaving frees its row for the next one, which takes the first free row) and the
// waiting line with the matching countdown in whole seconds.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "features/teamfight/TeamFightUiData.h"

namespace vt {

class TeamFightInstItem;
class TeamFightStrip;
class UIAutoNumber;
class UICountdownAutoSec;
class UITextField;

class TeamFightRoom : public GpuLayerDisplayBase {
public:
    static constexpr int32_t ROWS = 3;
    static constexpr double ROW_X = 330, ROW_H = 160, ROW_W = 610;
    static constexpr double WAIT_Y = 500, WAIT_H = 50;
    // The view's own size, by which the content centres it: the card and the rows above the waiting line.
    static constexpr double WIDTH = ROW_X + ROW_W, HEIGHT = WAIT_Y + WAIT_H;

    static std::shared_ptr<TeamFightRoom> create(GpuContentDisplayBase* c);
    explicit TeamFightRoom(GpuContentDisplayBase* c);
    ~TeamFightRoom() override;

    void initInstData(const TeamFightInstUiDataPtr& stage);
    void addRoomUserData(const TeamFightUiDataPtr& member);
    void removeRoomUserData(const std::string& userId);
    void teamLastTime(int32_t seconds);
    void stopCountdown();
    void clearPanel() { stopCountdown(); }
    void dispose() override;

    // --- state (tests)
    const std::shared_ptr<TeamFightInstItem>& stageCard() const { return card_; }
    // The user id shown in the row, empty when the row is free.
    const std::string& rowUser(int row) const { return rows_[size_t(row)].userId; }
    bool rowShowsMember(int row) const;
    // The row's member layer (its strip, name plate and fighting number).
    const std::shared_ptr<GpuLayerDisplayBase>& rowMember(int row) const { return rows_[size_t(row)].member; }
    // The fighting number the row shows; null when the row is free.
    const std::shared_ptr<UITextField>& rowFightingText(int row) const { return rows_[size_t(row)].fighting; }
    bool countdownRunning() const { return static_cast<bool>(countdown_); }
    const std::shared_ptr<UIAutoNumber>& countdownNumber() const { return number_; }

private:
    struct Row {
        std::shared_ptr<GpuLayerDisplayBase> member;  // the member layer: strip, name plate, fighting number
        std::shared_ptr<GpuLayerDisplayBase> empty;   // the empty layer: the other-player plate and waiting text
        std::shared_ptr<TeamFightStrip> strip;
        std::shared_ptr<GpuLayerDisplayBase> contents;  // what a member put into the row
        std::shared_ptr<UITextField> fighting;          // the member's fighting number, in the contents
        std::string userId;
        bool taken = false;
    };
    void build();
    void freeRow(Row& r);

    GpuContentDisplayBase* c_;
    std::shared_ptr<GpuLayerDisplayBase> cardHolder_;
    std::shared_ptr<TeamFightInstItem> card_;
    std::array<Row, ROWS> rows_;
    std::shared_ptr<UIAutoNumber> number_;
    std::unique_ptr<UICountdownAutoSec> countdown_;
};

}  // namespace vt
