/*
 * Runs the arena screen: it makes the ladder, milestone and report pages on first use, shows one
 * at a time over a common backdrop and keeps the top bar in step. PanelArena's setters reach into
 * a page and build it if needed, so data may come before the arena textures have loaded. Once they
 * have, onLoaded shows the ladder and makes the button row. From then on current_ decides what the
 * back button does and whether setupTop offers the row, so a page switch sets it before touching
 * the bar.
 */
#include "features/arena/ui/PanelArena.h"

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/LayerSprite.h"
#include "display/texture/CommonAtlas.h"
#include "display/texture/TextureManager.h"
#include "features/arena/ui/ArenaPages.h"
#include "features/arena/ui/ArenaUser.h"
#include "features/arena/ui/ArenaUserDetail.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
constexpr int32_t HELP_ARENA = 201;
}  // namespace

ArenaContent::ArenaContent() {
    setTexturePath(FOLDER);
    registerTextuerLoadedComplete(Fn<void()>(this, &ArenaContent::onLoaded));
    registerTopBackBtnCallback(Fn<void()>(this, &ArenaContent::onBack));
    isChangeBackground = true;
}

// Only stores the size. A page works out its place from it when first made, so the size has to be
// set before the call that makes the page; until then 1280 x 720 counts.
void ArenaContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// The views draw from the arena folder and the common textures; before the folder is in, the common ones.
void ArenaContent::ensureAtlas() {
    mergeCommonAtlas(*this);
}

void ArenaContent::mapAtlas(const TextureMapPtr& map) {
    setMapPanelToAtlas(map);
    ensureAtlas();
}

// Makes the page on the first call and returns the same one afterwards. It is not added to the
// screen here; showOnly does that. The cast drops a half pixel: a width of 1365 gives 42.5, so x
// becomes 42.
ArenaUser& ArenaContent::userView() {
    if (!user_) {
        if (!mapPanelToAtlas()) ensureAtlas();
        user_ = std::make_shared<ArenaUser>(this);
        user_->build();
        // Laid out on the 1280 x 720 design: on a larger screen it moves by half of the extra size.
        user_->setX(double(int32_t((w_ - 1280) / 2)));
        user_->setY(double(int32_t((h_ - 720) / 2)));
        // A red dot reported while there was no page was only stored, so the new page gets it
        // here.
        user_->arenaReportTipsIsVisible(reportTips_);
    }
    return *user_;
}

ArenaBonus& ArenaContent::bonusView() {
    if (!bonus_) {
        if (!mapPanelToAtlas()) ensureAtlas();
        bonus_ = std::make_shared<ArenaBonus>(this);
        bonus_->build();
        // The page (its best-place line, the cards and their page dots, 630 high) below the title plate and the
        // top bar's buttons: the cards' scroll view would take the back button's taps.
        bonus_->setX(double(int32_t((w_ - 1280) / 2)));
        // At a height of 720 this is 45 + 40 = 85, so the 630 high page ends at 715.
        bonus_->setY(double(int32_t((h_ - 630) / 2)) + 40);
    }
    return *bonus_;
}

AreanReport& ArenaContent::reportView() {
    if (!report_) {
        if (!mapPanelToAtlas()) ensureAtlas();
        report_ = std::make_shared<AreanReport>(this);
        report_->build();
        report_->setX(double(int32_t((w_ - 995) / 2)));
        report_->setY(double(int32_t((h_ - 578) / 2)));
    }
    return *report_;
}

void ArenaContent::raise(const char* event) {
    if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(event));
}

void ArenaContent::onLoaded() {
    ensureAtlas();
    userView();
    showOnly(user_, "arena_title_txt", FrameAt::NoFade);
    // Guards against a second row if the load is reported again; built() also reads row_ as the
    // sign that the screen is up.
    if (!row_) {
        row_ = std::make_shared<GpuLayerDisplayBase>();
        // The bar holds the buttons whole (their skins are 87 high).
        if (auto bar = row_->addUIGrid9(this, {.texture = "white_grid9_0", .width = 565, .height = 94, .y = -5})) {
            bar->setColor(ColorUtil::pureBlack());
            bar->setAlpha(0.5);
        }
        const std::pair<const char*, const char*> buttons[] = {{"UI_ARENA_RANK_BTN", IPanelArena::EVENT_RANK_CLICK},
                                                               {"UI_ARENA_SHOP_BTN", IPanelArena::EVENT_SHOP_CLICK},
                                                               {"UI_ARENA_BONUS_BTN", IPanelArena::EVENT_BONUS_CLICK}};
        // The buttons start at 5, 190 and 375, and the last one ends at 555, inside the 565 wide
        // bar.
        int32_t x = 5;
        for (const auto& [key, event] : buttons) {
            auto b = std::dynamic_pointer_cast<UISimpleButton>(row_->addButton(this, {.text = text(key), .x = x, .y = 0, .width = 180, .height = 70}));
            // The handler keeps its own copy of the pointer, because the loop's table is gone by
            // the time the button is pressed.
            const char* ev = event;
            if (b) b->registerClickBtnCallback(ButtonFn([this, ev](const amf::Value&) { raise(ev); }));
            if (b && std::string(event) == IPanelArena::EVENT_BONUS_CLICK) bonusBtn_ = b;
            x += 185;
        }
        // Ends left of the top bar's back button (graphical, at the width - 140, slanted to the width - 166).
        row_->setX(w_ - 740);
        row_->setY(5);
    }
    // The flag may have been set before the button existed; arenaBonusTipsVisible only stored it
    // then.
    if (bonusBtn_) bonusBtn_->setTips(bonusTips_);
    setupTop();
    MainModule::instance()->showHelp(HELP_ARENA);
}

void ArenaContent::setupTop() {
    auto* top = dynamic_cast<PanelTop*>(topPanel());
    if (!top) return;
    top->setType(PanelTop::TYPE_NONE);
    // The row keeps its visibility: hidden by a sub-page, it shows again once the ladder has faded in.
    if (row_ && current_ == ARENA_USER_CONTENT) {
        top->addDynamicObj(row_);
        top->showCash();
        if (auto cash = top->cashSp()) cash->setX(150);
    }
}

void ArenaContent::show() {
    setupTop();
    MainModule::instance()->showHelp(HELP_ARENA);
    if (panel()) panel()->panelFadeIn();
}

void ArenaContent::layFrame(const char* title) {
    // showOnly has already taken the old frame out of the children, so it can be disposed before
    // the one with the new title takes its place.
    if (frame_) frame_->dispose();
    frame_ = std::make_shared<GpuLayerDisplayBase>();
    frame_->addBottomChild(this, {.texture = "bonus_activity_txt_bg", .x = 0, .y = 0});
    frame_->addTopChild(this, {.texture = title, .x = 20, .y = 15});
    addChild(frame_);
}

void ArenaContent::showOnly(const std::shared_ptr<GpuLayerDisplayBase>& view, const char* title, FrameAt frameAt) {
    // Cancelled before anything else: if the previous page were still fading in, its landing would
    // add that page beside the new one.
    fade_.cancel();
    for (const auto& v : {std::static_pointer_cast<GpuLayerDisplayBase>(user_), std::static_pointer_cast<GpuLayerDisplayBase>(bonus_),
                          std::static_pointer_cast<GpuLayerDisplayBase>(report_), frame_})
        if (v) removeChild(v);
    // The old frame goes at once and none replaces it yet, so the page fades in without a
    // backdrop; the landing handler below lays the new one.
    if (frameAt == FrameAt::FadeEnd) {
        if (frame_) frame_->dispose();
        frame_ = nullptr;
    } else {
        layFrame(title);
    }
    if (!view) return;
    if (frameAt == FrameAt::NoFade) {
        addChild(view);
        return;
    }
    // The handler keeps title as a bare pointer until the fade lands, so a caller must pass text
    // that lives that long, such as the string literals used here.
    fade_.fadeIn(this, view, FadeSlot::Landed([this, title, frameAt](const gpu::DisplayObjectPtr& landed) {
        // Taken back from the fade's holder, which goes away with the fade.
        auto v = asLayered(landed);
        if (!v || isDisposed()) return;
        // Laid before the view is added, so that the backdrop comes under the page and not over
        // it.
        if (frameAt == FrameAt::FadeEnd) layFrame(title);
        addChild(v);
        // Only the ladder brings the button row back, and only once it has landed; setupTop then
        // offers the row to the top bar again.
        if (v == user_) {
            if (row_) row_->setVisible(true);
            setupTop();
        }
    }));
}

void ArenaContent::showBonus(const std::vector<ArenaBonusUiDataPtr>& list) {
    // Set first, so that a setupTop call made while this page is up leaves the button row out.
    current_ = ARENA_BONUS_CONTENT;
    if (row_) row_->setVisible(false);
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(PanelTop::TYPE_NONE);
    bonusView().showBonus(list);
    // The page fades in alone; its backdrop and title come with it at the fade's end.
    showOnly(bonus_, "arena_bonuse_title", FrameAt::FadeEnd);
}

void ArenaContent::showAreanReport(const std::vector<ArenaReportUiDataPtr>& list) {
    current_ = ARENA_REPORT_CONTENT;
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(PanelTop::TYPE_NONE);
    if (row_) row_->setVisible(false);
    reportView().showReportList(list);
    showOnly(report_, "arena_report_title");
}

void ArenaContent::onBack() {
    if (current_ == ARENA_USER_CONTENT) {
        UIMain::instance()->returnPanel("PanelHome");
        return;
    }
    // Read before current_ is overwritten, as the event at the end depends on the page being left.
    const bool fromReports = current_ == ARENA_REPORT_CONTENT;
    current_ = ARENA_USER_CONTENT;
    // Called for its side effect: showOnly takes user_ directly, which is null until the page has
    // been made.
    userView();
    showOnly(user_, "arena_title_txt");
    // The top bar takes the (still hidden) row and the cash counter while the ladder fades in.
    setupTop();
    if (fromReports) raise(IPanelArena::EVENT_REPORT_BACK_CLICK);
}

void ArenaContent::arenaReportTipsIsVisible(bool v) {
    // Stored in any case, so that userView can pass the flag to a page made later.
    reportTips_ = v;
    if (user_ && mapPanelToAtlas()) user_->arenaReportTipsIsVisible(v);
}

void ArenaContent::arenaBonusTipsVisible(bool v) {
    bonusTips_ = v;
    if (bonusBtn_ && mapPanelToAtlas()) bonusBtn_->setTips(v);
}

void ArenaContent::showUserDetail(const ArenaUserUiDataPtr& user) {
    // The card and its holder are made once and reused; later calls only change the player shown.
    if (!detail_) {
        detail_ = std::make_shared<ArenaUserDetail>(this);
        detail_->build();
        detail_->setSize(w_, h_);
        // A layered window is drawn and touched only inside a layer root.
        detailHolder_ = LayerSprite::create();
        detailHolder_->addChild(detail_);
    }
    detail_->showUserDetail(user);
    aniLayer()->setTouchable(true);
    // With the card already open the holder has a parent, so it is not added a second time.
    if (!detailHolder_->parent()) aniLayer()->addChild(detailHolder_);
}

void ArenaContent::hideUserDetail() {
    // Takes the card off the screen but keeps it for the next showUserDetail; detailShown goes by
    // the holder's parent.
    if (detailHolder_) aniLayer()->removeChild(detailHolder_);
}

bool ArenaContent::detailShown() const { return detailHolder_ && detailHolder_->parent() != nullptr; }

void ArenaContent::clearPanel() { TextureManager::instance().clearPath(FOLDER); }

void ArenaContent::dispose() {
    fade_.cancel();
    if (detail_) detail_->dispose();
    // Pages that are not on show are not among the children, so they are disposed by hand, before
    // the base class cleans up. Pages never made are null and skipped.
    for (const auto& v : {std::static_pointer_cast<GpuLayerDisplayBase>(user_), std::static_pointer_cast<GpuLayerDisplayBase>(bonus_),
                          std::static_pointer_cast<GpuLayerDisplayBase>(report_), row_})
        if (v) v->dispose();
    GpuContentDisplayBase::dispose();
}

PanelArena::PanelArena() : content_(std::make_shared<ArenaContent>()) { setContent(content_); }

// This and the setters below go through userView, so the first of them makes the ladder even
// before the textures are in.
void PanelArena::arenaUserList(const std::vector<ArenaUserUiDataPtr>& rivals) { content_->userView().arenaUserList(rivals); }
void PanelArena::myRank(int32_t rank) { content_->userView().myRank(rank); }
void PanelArena::dailyReward(const std::vector<RewardUiDataPtr>& rewards) { content_->userView().dailyReward(rewards); }
void PanelArena::myFighting(int32_t v) { content_->userView().myFighting(v); }
void PanelArena::attackFighting(int32_t v) { content_->userView().attackFighting(v); }
void PanelArena::setChallengeTimes(int32_t times, int32_t maxTime) { content_->userView().setChallengeTimes(times, maxTime); }
void PanelArena::refreshTime(double serverMs) { content_->userView().refreshTime(serverMs); }
// Makes the milestone page if needed but does not show it; showBonus does that.
void PanelArena::myHighestRank(int32_t rank) { content_->bonusView().myHighestRank(rank); }

void installArenaScreen() {
    // Later calls return at once, so the class is registered a single time; the factory makes a
    // new panel on each request.
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.arena.PanelArena", [] { return std::make_shared<PanelArena>(); });
    });
}

}  // namespace vt
