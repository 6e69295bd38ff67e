#pragma once
// What the guild module asks of the guild screen ("PanelGuild"): which sub-screen shows, and each sub-screen
// itself, which the module reaches through getPanel and fills through its own calls. The module fetches the
// screen from the UI root on every use, so a reply after the screen closed touches no screen.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Installed.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "features/guild/GuildViews.h"

namespace vt {

// The six sub-screens, each a layered widget the screen makes on first use and keeps for its life; the module
// fills each through its own calls, also while another sub-screen shows.
class IGuildSearch {
public:
    virtual ~IGuildSearch() = default;
    virtual void setSearchList(const std::vector<GuildUiDataPtr>& list) = 0;
    virtual void refreshGuildData(const GuildUiDataPtr& guild) = 0;
};

class IGuildCreat {
public:
    virtual ~IGuildCreat() = default;
    virtual void needCash(int32_t cash) = 0;
};

class IGuildIndex {
public:
    virtual ~IGuildIndex() = default;
    virtual void guildData(const GuildUiDataPtr& guild) = 0;
    virtual void setNoticeAry(const std::vector<GuildNoticeUiDataPtr>& list) = 0;
    virtual void addNotice(const GuildNoticeUiDataPtr& entry) = 0;
    virtual void refreshBountyData(const GuildNoticeUiDataPtr& entry) = 0;
    virtual void infoTipsVisible(bool visible) = 0;
};

class IGuildInfo {
public:
    virtual ~IGuildInfo() = default;
    virtual void mySelfData(const GuildMembersUiDataPtr& self) = 0;
    virtual void showGuildDetail(const GuildUiDataPtr& guild, const std::string& notice) = 0;
    virtual void guildNotice(const std::string& notice) = 0;
    virtual void showGuildMembers(const std::vector<GuildMembersUiDataPtr>& members) = 0;
    virtual void setMembersNum(int32_t onLine, int32_t total) = 0;
    virtual void showGuildApplyList(const std::optional<std::vector<GuildApplyUiDataPtr>>& list) = 0;
    virtual void guildApplyLevel(int32_t level) = 0;
    virtual void returnGuildApplyList() = 0;
    virtual void removeApplyItem(const std::string& userId) = 0;
    virtual void showOtherGuildList(const std::vector<GuildUiDataPtr>& list) = 0;
    virtual void applyListTipsVisible(bool visible) = 0;
    // Whether the applications are what the player sees now (their tab drawn on the shown sub-screen).
    virtual bool applyListShown() const = 0;
};

class IGuildPatrol {
public:
    virtual ~IGuildPatrol() = default;
    virtual void setVipLevel(int32_t level, double reduce) = 0;
    virtual void showHeroList(const std::vector<GuildTaskHeroUiDataPtr>& heroes,
                              const std::map<int32_t, GuildTaskHeroUiDataPtr>& slots) = 0;
    virtual void starTask(double beginTime, int32_t slot, int32_t cost) = 0;
    virtual void endTask(int32_t slot) = 0;
};

// The request view's rows (none: the list empties) and posts left, which of the two views shows, and the
// in-bounty view's hero row, received and needed counts and countdown end (server ms).
class IGuildBounty {
public:
    virtual ~IGuildBounty() = default;
    virtual void showHeroList(const std::optional<std::vector<GuildBountyUiDataPtr>>& rows) = 0;
    virtual void lastTime(int32_t count) = 0;
    virtual void inBounty(bool on) = 0;
    virtual void setHeroData(const GuildBountyUiDataPtr& row) = 0;
    virtual void setTaskPropNum(int32_t received, int32_t needed) = 0;
    virtual void endTime(double ms) = 0;
};

class IPanelGuild {
public:
    static constexpr const char* ID = "PanelGuild";
    static constexpr int32_t GUILD_PANEL_SEARCH = 0, GUILD_PANEL_CREAT = 1, GUILD_PANEL_INDEX = 2,
                             GUILD_PANEL_INFO = 3, GUILD_PANEL_PATROL = 4, GUILD_PANEL_BOUNTY = 5;
    virtual ~IPanelGuild() = default;

    virtual void showPanel(int32_t index) = 0;
    // The sub-screen shown now; -1 before the first.
    virtual int32_t shownPanel() const = 0;
    // The sub-screen of a key 0 to 5, made on first use and kept; null for any other key.
    virtual std::shared_ptr<GpuLayerDisplayBase> getPanel(int32_t key) = 0;
};

// What the guild needs of the program: the home screen's guild dot (button 205) and the world map's boss
// fight. Defaults do nothing.
class GuildFeatureLink : public Installed<GuildFeatureLink> {
public:
    virtual void setHomeGuildTips(bool visible) { (void)visible; }
    virtual void startBossFight(const std::string& bossId) { (void)bossId; }
};

}  // namespace vt
