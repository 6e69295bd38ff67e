#pragma once
// The guild home (key 2): the guild's name and level, the activity column (patrol, bounty, shop), the chat and
// information buttons, and the notice board (GuildNotice) in its window on the right. The board lives as long
// as the home, so its list, page and scroll stay while another sub-screen shows.
#include <cstdint>
#include <memory>
#include <vector>

#include "features/guild/IPanelGuild.h"
#include "features/guild/ui/GuildNotice.h"
#include "features/guild/ui/GuildSubScreen.h"
#include "platform/gpu/Image.h"

namespace vt {

class UISimpleButton;
class UITextField;

class GuildIndex : public GuildSubScreen, public IGuildIndex {
public:
    // The board's window.
    static constexpr int32_t BOARD_X = 360, BOARD_Y = 130;
    // The patrol entry's plate in the activity column: the whole plate takes the tap.
    static constexpr int32_t PATROL_X = 130, PATROL_Y = 205, PATROL_W = 210, PATROL_H = 110;
    // The activity column's window: its caption on the window's header strip, the patrol entry and the bounty
    // button inside, the shop button under it, left of the board's window.
    static constexpr int32_t ACTIVITY_X = 118, ACTIVITY_Y = 157, ACTIVITY_W = 234, ACTIVITY_H = 265;
    // The chat button, at the bottom right beside the board; the information button's top, at the top right.
    static constexpr int32_t CHAT_X = 1120, CHAT_Y = 590, INFO_Y = 118;
    // The header at the top left: the emblem over the left end of a dark slanted plate, the level on the
    // emblem, the name after it.
    static constexpr int32_t HEADER_X = 130, HEADER_Y = 96, PLATE_W = 420, PLATE_H = 44;
    static constexpr double PLATE_SKEW = 0.35;

    explicit GuildIndex(GuildContent* content);
    void guildData(const GuildUiDataPtr& guild) override;
    void setNoticeAry(const std::vector<GuildNoticeUiDataPtr>& list) override;
    void addNotice(const GuildNoticeUiDataPtr& entry) override;
    void refreshBountyData(const GuildNoticeUiDataPtr& entry) override;
    void infoTipsVisible(bool visible) override;
    void dispose() override;

    // The chat button: the shared input screen on the top layer, whose send raises the chat line.
    void pressSendChat();

    const GuildUiDataPtr& home() const { return home_; }
    const std::vector<GuildNoticeUiDataPtr>& board() const { return board_; }
    GuildNotice& noticeBoard() { return notice_; }
    const std::shared_ptr<UITextField>& homeName() const { return name_; }
    const std::shared_ptr<UITextField>& homeLevel() const { return level_; }
    const gpu::ImagePtr& homePlate() const { return plate_; }
    const gpu::ImagePtr& homeEmblem() const { return emblem_; }
    const gpu::ImagePtr& homeTips() const { return tips_; }
    const std::shared_ptr<GpuLayerDisplayBase>& activityWindow() const { return activity_; }
    const std::shared_ptr<UISimpleButton>& chatButton() const { return chat_; }
    const std::shared_ptr<UISimpleButton>& bountyButton() const { return bounty_; }
    const std::shared_ptr<UISimpleButton>& shopButton() const { return shop_; }

private:
    void draw(GpuLayerDisplayBase& v) override;
    void clear() override;
    void showHeader();

    GuildUiDataPtr home_;
    std::vector<GuildNoticeUiDataPtr> board_;
    bool boardReceived_ = false;
    bool infoTips_ = false;
    GuildNotice notice_;
    std::shared_ptr<UITextField> name_, level_;
    gpu::ImagePtr plate_, emblem_, tips_;
    std::shared_ptr<UISimpleButton> chat_;
    std::shared_ptr<UISimpleButton> bounty_, shop_;
    std::shared_ptr<GpuLayerDisplayBase> activity_;
};

}  // namespace vt
