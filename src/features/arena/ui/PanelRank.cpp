/*
 * Runs the ranking screen: tabs on the left choose a list, the list area shows its rows, and a
 * separate entry shows the player's own place. A tap on a tab only raises an event; the rows come
 * back through showRankList, which fills the list and the own entry, moves the tab highlight and
 * updates the share button. Rows may arrive before the textures have loaded, so the list area and
 * own entry are made on demand and onLoaded adds them to the screen. The kind number ties it
 * together: it is the tab's id, the index of the tab's event and the choice of row class.
 */
#include "features/arena/ui/PanelRank.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "display/panel/LayerSprite.h"
#include "display/text/UITextField.h"
#include "display/texture/CommonAtlas.h"
#include "display/texture/TextureManager.h"
#include "features/arena/ui/RankItems.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
// Indexed by the list kind, which is also the tab id, so the order must not change. Kind 2 has an
// event here although onLoaded makes no tab for it.
const char* const TAB_EVENTS[] = {"event_panel_rank_fighting_tab", "event_panel_rank_arena_tab",
                                  "event_panel_rank_artifactinst_tab", "event_panel_rank_resrob_tab"};
constexpr int32_t TAB_W = 250, TAB_H = 107;
// Five tabs of 107 take 535 and fit the 537 high window; a sixth would need 642, so the arrows
// show from six tabs on.
constexpr size_t TABS_WITHOUT_ARROWS = 5;
}  // namespace

// --- tabs

void RankTabItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    // A cell can be given new data, so what was drawn for the old tab is removed before the new
    // look is built.
    removeChildren();
    if (look_) look_->dispose();
    look_.reset();
    tab_ = std::dynamic_pointer_cast<RankTabUiData>(data);
    auto* c = content();
    // With no tab data, or no content to draw from, the cell stays empty and look() stays null,
    // which setCurTab checks for.
    if (!tab_ || !c) return;
    look_ = UILeftTab::create(c, tab_->id, 110, TAB_W, false);
    look_->setSelect(tab_->isSelected);
    look_->setEnabled(tab_->isEnabled);
    addChild(look_);
    auto label = label_ = addText({.text = tab_->name, .fontSize = 28,
                          .color = tab_->isSelected ? std::optional<ColorSet>(ColorUtil::yellow()) : std::nullopt,
                          .x = TAB_W / 2, .y = 36, .align = 1});
    if (label) {
        if (!tab_->isEnabled) label->setAlpha(0.5);
        label->setSkewX(0.15);
        // The name lies over the tab, so it must not take the taps meant for the cell.
        label->setTouchable(false);
    }
}

// Only the tab's look: the name keeps the colour it was drawn with.
void RankTabItem::select(bool v) {
    if (look_) look_->setSelect(v);
}

RankTabItem* RankTab::row(size_t i) const {
    // Null when there is no list yet, when the index is past the end, or when the cell is not a
    // tab; callers have to check.
    if (!list_ || i >= list_->itemList().size()) return nullptr;
    return dynamic_cast<RankTabItem*>(list_->itemList()[i].get());
}

void RankTab::setRankTab(const std::vector<RankTabUiDataPtr>& tabs) {
    tabs_ = tabs;
    // The old scroll view is taken out and disposed before a new one is made, or both sets of tabs
    // would be on screen.
    if (view_) {
        removeChild(view_);
        view_->dispose();
    }
    std::vector<ListItemDataPtr> cells(tabs.begin(), tabs.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells), ListItemClass::of<RankTabItem>("rank.RankTabItem"),
                                        content_->panel(), content_, TAB_W, TAB_H, 1, false);
    list_->loop = false;
    list_->cachePageEnable = true;
    // All tabs sit on one page. The lower bound of 1 keeps the page size and the height above zero
    // for an empty list; three tabs give a height of 321.
    list_->amountPerPage = std::max<int32_t>(1, static_cast<int32_t>(tabs.size()));
    list_->setSize(TAB_W, TAB_H * list_->amountPerPage);
    list_->registerClickItemCallback(ListItemFn(this, &RankTab::onTap));
    view_ = ScrollPanel::create(list_, UIScrollBar::create(content_), 255, 537, list_->amountPerPage, false, true, false,
                                0, 0, 35, true, 0, true);
    panelTopLayer()->addChild(view_);
    arrowsShown_ = tabs.size() > TABS_WITHOUT_ARROWS;
    if (auto up = addTopChild(content_, {.texture = "scroll_arrow_top", .x = 110, .y = -20})) up->setVisible(arrowsShown_);
    if (auto down = addTopChild(content_, {.texture = "scroll_arrow_bottom", .x = 110, .y = 540})) down->setVisible(arrowsShown_);
    list_->showList();
}

void RankTab::setCurTab(int32_t kind) {
    // Matches by id, not by position: kind 3 selects the third tab, at index 2. A kind without a
    // tab, such as 2, leaves all of them unselected.
    cur_ = kind;
    const std::string id = std::to_string(kind);
    for (size_t i = 0; i < tabs_.size(); ++i) {
        if (!tabs_[i]) continue;
        const bool on = tabs_[i]->id == id;
        // A cell that is already drawn is switched directly. For one that is not, the flag goes
        // into the tab's data, and initData draws it selected later.
        if (auto* r = row(i); r && r->look()) r->select(on);
        else tabs_[i]->isSelected = on;
    }
}

void RankTab::onTap(ListItem* item) {
    auto* tapped = dynamic_cast<RankTabItem*>(item);
    // A disabled tab does nothing: the highlight stays where it was and no event goes out.
    if (!tapped || !tapped->tab() || !tapped->tab()->isEnabled) return;
    // The highlight moves at once, without waiting for the rows; setCurTab sets it again when the
    // list arrives.
    for (size_t i = 0; i < tabs_.size(); ++i)
        if (auto* r = row(i)) r->select(r == tapped);
    const int32_t kind = std::atoi(tapped->tab()->id.c_str());
    // The upper bound is the size of TAB_EVENTS and has to change with it.
    if (kind >= 0 && kind < 4) content_->raise(std::make_shared<DisplayEvent>(TAB_EVENTS[kind]));
}

void RankTab::dispose() {
    if (view_) view_->dispose();
    view_.reset();
    list_.reset();
    GpuLayerDisplayBase::dispose();
}

// --- list area

void RankList::build() { addCommonBg(content_, {.width = WIDTH, .height = HEIGHT}); }

// Leaves the area empty but usable: the background stays, and the next showRankList makes a new
// list and view. Calling it with nothing shown is harmless.
void RankList::drop() {
    if (view_) {
        removeChild(view_);
        view_->dispose();
    }
    view_.reset();
    list_.reset();
}

void RankList::showRankList(const std::vector<RankUiDataPtr>& rows, int32_t kind) {
    // The list is built anew each time, because the row class is fixed when the ListPanel is made
    // and depends on the kind.
    drop();
    // Kept for onTap, which has to know which list the tapped row belongs to.
    kind_ = kind;
    std::vector<ListItemDataPtr> cells(rows.begin(), rows.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells), rankItemClassOf(kind), content_->panel(),
                                        content_, RankItem::WIDTH, RankItem::HEIGHT, 1, false);
    list_->loop = false;
    list_->cachePageEnable = true;
    // The page is as long as the whole list, with at least one row, so an empty list still gets a
    // valid size; the 522 high window scrolls over it.
    list_->amountPerPage = std::max<int32_t>(1, static_cast<int32_t>(rows.size()));
    list_->setSize(RankItem::WIDTH, RankItem::HEIGHT * list_->amountPerPage);
    list_->registerClickItemCallback(ListItemFn(this, &RankList::onTap));
    // One page holds every row, so no page dots: their strip would widen the window past the frame's foot.
    view_ = ScrollPanel::create(list_, UIScrollBar::create(content_), RankItem::WIDTH, 522, list_->amountPerPage, false, true,
                                false, 0, 0, 35, true, 0, true);
    view_->setX(22);
    view_->setY(26);
    panelTopLayer()->addChild(view_);
    list_->showList();
}

void RankList::onTap(ListItem* item) {
    // The fighting-power list shows no line-ups.
    if (kind_ == PanelRank::RANK_FIGHTING_LIST) return;
    auto* row = dynamic_cast<RankItem*>(item);
    if (row && row->rankData()) content_->raise(std::make_shared<RankUserEvent>(RankModule::EVENT_USER_DETAIL, row->rankData()));
}

void RankList::hide() { drop(); }

void RankList::dispose() {
    drop();
    GpuLayerDisplayBase::dispose();
}

// --- content

RankContent::RankContent() {
    setTexturePath(FOLDER);
    registerTextuerLoadedComplete(Fn<void()>(this, &RankContent::onLoaded));
    registerTopBackBtnCallback(Fn<void()>(this, &RankContent::onClickTopBack));
    isChangeBackground = true;
}

// Only stores the size; the parts read it when they are made, so it has to be set before the first
// rows arrive or the textures load.
void RankContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// The widgets draw from the rank folder and the common textures; before the folder is in, the common ones.
void RankContent::ensureAtlas() {
    mergeCommonAtlas(*this);
}

void RankContent::mapAtlas(const TextureMapPtr& map) {
    setMapPanelToAtlas(map);
    ensureAtlas();
}

// Makes the area on first use. Before the screen is built it is kept without a parent, and
// onLoaded adds it after the backdrop. At 1280 x 720 it sits at 290, 130; a width of 1365 moves it
// by 42 to 332.
RankList& RankContent::listArea() {
    if (!list_) {
        if (!mapPanelToAtlas()) ensureAtlas();
        list_ = std::make_shared<RankList>(this);
        list_->build();
        list_->setX(double(int32_t((w_ - 1280) / 2)) + 290);
        list_->setY(double(int32_t((h_ - 720) / 2)) + 130);
        if (built()) addChild(list_);
    }
    return *list_;
}

RankMySelfItem& RankContent::ownEntry() {
    if (!self_) {
        if (!mapPanelToAtlas()) ensureAtlas();
        self_ = std::make_shared<RankMySelfItem>(this);
        self_->setX(double(int32_t((w_ - 1280) / 2)) + 440);
        self_->setY(double(int32_t((h_ - 720) / 2)) + 10);
        // As with the list area, an entry made before the load waits for onLoaded to add it.
        if (built()) addChild(self_);
    }
    return *self_;
}

void RankContent::raise(const std::shared_ptr<DisplayEvent>& e) {
    // Without a panel there is nobody to tell, and the event is dropped.
    if (panel()) panel()->invokeCallback(e);
}

void RankContent::onLoaded() {
    ensureAtlas();
    const double dx = double(int32_t((w_ - 1280) / 2)), dy = double(int32_t((h_ - 720) / 2));
    // The frame and the tabs are made only once, so another load report does not double them.
    if (!frame_) {
        frame_ = std::make_shared<GpuLayerDisplayBase>();
        frame_->addBottomChild(this, {.texture = "bonus_activity_txt_bg", .x = dx, .y = dy});
        frame_->addTopChild(this, {.texture = "rank_title_txt", .x = dx + 20, .y = dy + 15});
        addChild(frame_);
    }
    if (!tab_) {
        tab_ = std::make_shared<RankTab>(this);
        tab_->setX(dx + 20);
        tab_->setY(dy + 140);
        std::vector<RankTabUiDataPtr> tabs;
        const std::pair<const char*, const char*> defs[] = {
            {"0", "UI_RANK_FIGHTING_TXT"}, {"1", "UI_RANK_ARENA_TXT"}, {"3", "UI_RANK_RESROB_TXT"}};
        for (const auto& [id, key] : defs) {
            auto t = std::make_shared<RankTabUiData>();
            t->id = id;
            t->name = text(key);
            // showRankList may have run before there were tabs; its kind was stored, and the
            // matching tab starts selected here.
            t->isSelected = t->id == std::to_string(kind_);
            tabs.push_back(t);
        }
        tab_->setRankTab(tabs);
        addChild(tab_);
    }
    listArea();
    ownEntry();
    // listArea and ownEntry may have added their part already, depending on built(), so only a
    // part without a parent is added.
    if (!list_->layerParent()) addChild(list_);
    if (!self_->layerParent()) addChild(self_);
    setupTop();
}

void RankContent::setupTop() {
    auto* top = dynamic_cast<PanelTop*>(topPanel());
    if (!top) return;
    top->setType(PanelTop::TYPE_NONE);
    applyShare();
}

void RankContent::show() {
    setupTop();
    MainModule::instance()->showHelp(HELP_RANK);
}

// Kind 3 and unknown kinds give an empty type, which applyShare takes as having nothing to share.
std::string RankContent::shareTypeOf(int32_t kind) {
    switch (kind) {
        case 0: return "FightRank";
        case 1: return "ArenaRank";
        case 2: return "ArtifactBattleRank";
        default: return "";
    }
}

void RankContent::applyShare() {
    // The button needs a share type and an own record with a place above 0; a null record or a
    // rank of 0 hides it. Both results are stored before the top bar is looked up, so they are
    // right even without one.
    shareType_ = shareTypeOf(kind_);
    // The resource war's place has no share of its own: its button stays away.
    shareShown_ = own_ && own_->rank > 0 && !shareType_.empty();
    auto* top = dynamic_cast<PanelTop*>(topPanel());
    if (!top) return;
    top->setShareType(shareType_, amf::Value(std::string()));
    top->setShareVisible(shareShown_);
}

void RankContent::showRankList(const std::vector<RankUiDataPtr>& rows, const RankUiDataPtr& own, int32_t kind) {
    listArea().showRankList(rows, kind);
    ownEntry().initData(own, kind);
    // The kind and the own record must be stored before applyShare, which reads both. The tabs may
    // not exist yet; onLoaded then selects the right one from kind_.
    kind_ = kind;
    own_ = own;
    if (tab_) tab_->setCurTab(kind);
    applyShare();
}

void RankContent::showUserDetail(const RankUserUiDataPtr& d) {
    // Made on the first request and reused; the holder is added to the layer only if it is not
    // there already, so a second request just changes the player.
    if (!detail_) {
        detail_ = std::make_shared<RankUserDetail>(this);
        detail_->build();
        detail_->setSize(w_, h_);
        // A layered window is drawn and touched only inside a layer root.
        detailHolder_ = LayerSprite::create();
        detailHolder_->addChild(detail_);
    }
    detail_->showUserDetail(d);
    aniLayer()->setTouchable(true);
    if (!detailHolder_->parent()) aniLayer()->addChild(detailHolder_);
}

void RankContent::hideUserDetail() {
    if (detailHolder_) aniLayer()->removeChild(detailHolder_);
}

bool RankContent::detailShown() const { return detailHolder_ && detailHolder_->parent() != nullptr; }

void RankContent::onClickTopBack() {
    // Clears the own entry and the rows before leaving; the parts themselves stay and can be
    // filled again.
    if (self_) self_->hide();
    if (list_) list_->hide();
    // Last: going back can release this screen, and this content with it.
    UIMain::instance()->showUpperPanel();
}

void RankContent::clearPanel() { TextureManager::instance().clearPath(FOLDER); }

void RankContent::dispose() {
    // The card hangs in the animation layer, not among this content's children, so it is disposed
    // by hand.
    if (detail_) detail_->dispose();
    for (const auto& v : {std::static_pointer_cast<GpuLayerDisplayBase>(tab_), std::static_pointer_cast<GpuLayerDisplayBase>(list_),
                          std::static_pointer_cast<GpuLayerDisplayBase>(self_), frame_})
        if (v) v->dispose();
    GpuContentDisplayBase::dispose();
}

PanelRank::PanelRank() : content_(std::make_shared<RankContent>()) { setContent(content_); }

void installRankScreen() {
    // The flag makes repeated calls harmless: the panel class is registered once, and the factory
    // makes a new panel on each request.
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.rank.PanelRank", [] { return std::make_shared<PanelRank>(); });
    });
}

}  // namespace vt
