#pragma once
// The rows of the guild screen's lists. A guild row (an offered or found guild, or another guild) shows on a
// dark band the guild's name, level, members "/" cap, leader and applicant level; a search row adds the apply
// or cancel button by the record's isApply. A member row shows the member's avatar, name, level, total and
// weekly contribution and position word, and its selection frame in place of its band while selected. An
// applicant row shows the avatar, the name, the level and arena rank when known, and the agree and refuse
// buttons, usable only for an applicant with a level. Buttons raise their events through the guild content.
#include <cstdint>
#include <memory>
#include <string>

#include "features/guild/GuildViews.h"
#include "platform/gpu/Image.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ShareSmallUICard;
class UIGrid9Manager;
class UISimpleButton;

// The columns of a guild row, as the headers above the lists stand.
struct GuildRowColumns {
    static constexpr int32_t NAME = 30, LEVEL = 330, MEMBERS = 450, MASTER = 570, APPLY_LEVEL = 720;
};

class GuildViewOtherItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 929, HEIGHT = 98;
    static constexpr double BAND_SKEW = 0.15;
    void initData(const ListItemDataPtr& data) override;
    const GuildUiDataPtr& guild() const { return guild_; }
    const gpu::ImagePtr& band() const { return band_; }

protected:
    GuildUiDataPtr guild_;
    gpu::ImagePtr band_;
};

class GuildSearchItem : public GuildViewOtherItem {
public:
    static constexpr int32_t BUTTON_X = 780, BUTTON_Y = 21, BUTTON_W = 140;
    void initData(const ListItemDataPtr& data) override;
    // Takes the record's isApply and builds the button again.
    void refreshBtn(const GuildUiDataPtr& record);
    const std::shared_ptr<UISimpleButton>& button() const { return button_; }
    void dispose() override;

private:
    void makeButton();
    std::shared_ptr<UISimpleButton> button_;
};

class GuildMembersItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 918, HEIGHT = 105;
    // The avatar card at 0.7 is 84 wide and, with its level plate, 105 high: it fills the row's height from
    // its top, and the name starts 10 right of it.
    static constexpr int32_t AVATAR_X = 18, AVATAR_Y = 0;
    struct Columns {
        static constexpr int32_t NAME = 112, LEVEL = 330, SUM = 470, WEEK = 630, POST = 800;
    };
    void initData(const ListItemDataPtr& data) override;
    void select(bool on);
    bool selected() const { return selected_; }
    const GuildMembersUiDataPtr& member() const { return member_; }
    const std::shared_ptr<ShareSmallUICard>& avatar() const { return avatar_; }
    void dispose() override;

private:
    GuildMembersUiDataPtr member_;
    std::shared_ptr<ShareSmallUICard> avatar_;
    gpu::ImagePtr band_;
    std::shared_ptr<UIGrid9Manager> frame_;
    bool selected_ = false;
};

class GuildApplyItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 1000, HEIGHT = 98;
    // The avatar card, 105 high with its level plate, starts at the row's top as a member's does; its plate
    // reaches into the gap under the row's band (7 above the row's foot), not onto the next row's band. The
    // name and level start 10 right of it.
    static constexpr int32_t AVATAR_Y = 0, TEXT_X = GuildMembersItem::AVATAR_X + 84 + 10;
    static constexpr int32_t PASS_X = 640, REFUSE_X = 810, BUTTON_Y = 5, BUTTON_W = 150;
    void initData(const ListItemDataPtr& data) override;
    const GuildApplyUiDataPtr& applicant() const { return applicant_; }
    const std::shared_ptr<UISimpleButton>& passButton() const { return pass_; }
    const std::shared_ptr<UISimpleButton>& refuseButton() const { return refuse_; }
    const std::shared_ptr<ShareSmallUICard>& avatar() const { return avatar_; }
    void dispose() override;

private:
    GuildApplyUiDataPtr applicant_;
    std::shared_ptr<ShareSmallUICard> avatar_;
    std::shared_ptr<UISimpleButton> pass_, refuse_;
};

// The small avatar card of a member or an applicant: a quality-1 hero card of the avatar icon at 0.7.
std::shared_ptr<ShareSmallUICard> guildAvatar(const std::string& smallResID, GpuContentDisplayBase* c);

}  // namespace vt
