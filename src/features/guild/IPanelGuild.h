#pragma once
// What the guild module tells the guild screen ("PanelGuild") and its sub-views. The screen implements it and
// hands each call to the sub-view it names, creating that sub-view on first use; the module fetches the screen
// from the UI root on every use, so a reply after the screen closed touches no screen.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Installed.h"
#include "features/guild/GuildViews.h"

namespace vt {

class IPanelGuild {
public:
    static constexpr const char* ID = "PanelGuild";
    static constexpr int32_t GUILD_PANEL_SEARCH = 0, GUILD_PANEL_CREAT = 1, GUILD_PANEL_INDEX = 2,
                             GUILD_PANEL_INFO = 3, GUILD_PANEL_PATROL = 4, GUILD_PANEL_BOUNTY = 5;
    virtual ~IPanelGuild() = default;

    virtual void showPanel(int32_t index) = 0;
    // The sub-view shown now; -1 before the first.
    virtual int32_t shownPanel() const = 0;

    // search (0) and create (1)
    virtual void setSearchList(const std::vector<GuildUiDataPtr>& list) = 0;
    virtual void refreshGuildData(const GuildUiDataPtr& guild) = 0;
    virtual void needCash(int32_t cash) = 0;

    // home (2)
    virtual void guildData(const GuildUiDataPtr& guild) = 0;
    virtual void setNoticeAry(const std::vector<GuildNoticeUiDataPtr>& list) = 0;
    virtual void addNotice(const GuildNoticeUiDataPtr& entry) = 0;
    virtual void refreshBountyData(const GuildNoticeUiDataPtr& entry) = 0;
    virtual void infoTipsVisible(bool visible) = 0;

    // information (3)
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

    // patrol (4)
    virtual void setVipLevel(int32_t level, double reduce) = 0;
    virtual void showHeroList(const std::vector<GuildTaskHeroUiDataPtr>& heroes,
                              const std::map<int32_t, GuildTaskHeroUiDataPtr>& slots) = 0;
    virtual void starTask(double beginTime, int32_t slot, int32_t cost) = 0;
    virtual void endTask(int32_t slot) = 0;

    // bounty (5): the request view's rows (none: the list empties) and posts left, which of the two views
    // shows, and the in-bounty view's hero row, received and needed counts and countdown end (server ms)
    virtual void showBountyHeroList(const std::optional<std::vector<GuildBountyUiDataPtr>>& rows) = 0;
    virtual void lastTime(int32_t count) = 0;
    virtual void inBounty(bool on) = 0;
    virtual void setHeroData(const GuildBountyUiDataPtr& row) = 0;
    virtual void setTaskPropNum(int32_t received, int32_t needed) = 0;
    virtual void endTime(double ms) = 0;
};

// What the guild needs of the program: the home screen's guild dot (button 205) and the world map's boss
// fight. Defaults do nothing.
class GuildFeatureLink : public Installed<GuildFeatureLink> {
public:
    virtual void setHomeGuildTips(bool visible) { (void)visible; }
    virtual void startBossFight(const std::string& bossId) { (void)bossId; }
};

}  // namespace vt
