#pragma once
// The two sub-screens of a player outside a guild, under the join and create tabs: the guild list with its
// search box (GuildSearch, key 0) and the create form (GuildCreat, key 1). Each keeps its field, and what was
// typed in it, while it is drawn again or left.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/guild/IPanelGuild.h"
#include "features/guild/ui/GuildListView.h"
#include "features/guild/ui/GuildSubScreen.h"

namespace vt {

class UISimpleButton;
class UITextField;

class GuildSearch : public GuildSubScreen, public IGuildSearch {
public:
    // Where the list stands, ten guilds a page, in the window shared with the other guilds: 970 x 570, 10 left
    // of and 20 below a centred 960 x 570 area.
    static constexpr int32_t SEARCH_LIST_X = 175, SEARCH_LIST_Y = 240, SEARCH_VIEW_H = 390;
    static constexpr int32_t SEARCH_HINT_Y = 131, SEARCH_FIELD_Y = 160;
    // The frame under an input field.
    static constexpr const char* INPUT_FRAME = "txt_bg_grid9_0";
    static constexpr int32_t GUILDS_PER_PAGE = 10;
    static constexpr int32_t GUILD_WINDOW_W = 970, GUILD_WINDOW_H = 570, GUILD_WINDOW_X = (1280 - 960) / 2 - 10,
                             GUILD_WINDOW_Y = (720 - 570) / 2 + 20;

    explicit GuildSearch(GuildContent* content);
    void setSearchList(const std::vector<GuildUiDataPtr>& list) override;
    void refreshGuildData(const GuildUiDataPtr& guild) override;
    void entered() override;
    void leaving() override;
    void dispose() override;

    void pressSearch();
    const std::vector<GuildUiDataPtr>& searchList() const { return list_; }
    GuildListView& searchView() { return view_; }
    const std::shared_ptr<UI2DTextField>& field() const { return field_; }
    // Whether the line saying that no guild was found shows (after a list without guilds).
    bool noneShown() const;

    // The guild lists' window and column heads (the information sub-screen's other guilds share them).
    static void drawGuildWindow(GuildContent* c, GpuLayerDisplayBase& v, int32_t listX, int32_t listY);
    static void drawGuildHeads(GpuLayerDisplayBase& v, int32_t x, int32_t y);

private:
    void draw(GpuLayerDisplayBase& v) override;
    void clear() override;

    void showNone();

    std::vector<GuildUiDataPtr> list_;
    bool listed_ = false;
    GuildListView view_;
    std::shared_ptr<UI2DTextField> field_;
    std::shared_ptr<UITextField> none_;
};

class GuildCreat : public GuildSubScreen, public IGuildCreat {
public:
    // The name limit: 12 units, a CJK ideograph counting 2; and the cash button.
    static constexpr int32_t NAME_UNITS = 12;
    static constexpr int32_t CREATE_X = 540, CREATE_Y = 400;

    explicit GuildCreat(GuildContent* content);
    void needCash(int32_t cash) override;
    void entered() override;
    void leaving() override;
    void dispose() override;

    void pressCreate();
    // The create button by the name typed: run on each entry of the form, and as its fade ends.
    void applyNameRule();
    // Whether a guild name has reached its width: one more character, as wide as its first, would pass 12 units
    // (a CJK ideograph counting 2).
    static bool nameFull(const std::string& name);
    int32_t createCash() const { return cash_; }
    const std::shared_ptr<UITextField>& createCost() const { return cost_; }
    const std::shared_ptr<UISimpleButton>& createButton() const { return button_; }
    const std::shared_ptr<UI2DTextField>& field() const { return field_; }

private:
    void draw(GpuLayerDisplayBase& v) override;
    void clear() override;
    std::string costText() const;

    int32_t cash_ = 0;
    std::shared_ptr<UI2DTextField> field_;
    std::shared_ptr<UITextField> cost_;
    std::shared_ptr<UISimpleButton> button_;
};

}  // namespace vt
