/*
 * Switches the team-fight screen between the stage list and the room view and passes the module's
 * data on to them. Data for the list is stored as well as forwarded, so a value set before build()
 * runs is replayed there, while room calls create the room on demand. A switch runs through
 * takeViewsOff(), which cancels the fade in progress, and then fadeIn(), which ends in
 * onFadedIn(). showing_ is set when a fade starts, not when it lands, so the back button acts on
 * the incoming view.
 */
#include "features/teamfight/TeamFightContent.h"

#include "app/base/Constant.h"
#include "app/ui/UIMain.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/texture/CommonAtlas.h"
#include "display/texture/TextureManager.h"
#include "features/teamfight/IPanelTeamFight.h"
#include "features/teamfight/TeamFightInst.h"
#include "features/teamfight/TeamFightRoom.h"
#include "screens/top/PanelTop.h"
#include "widgets/counters/UICountdownAutoSec.h"

namespace vt {

TeamFightContent::TeamFightContent() {
    setTexturePath(FOLDER);
    registerTextuerLoadedComplete(Fn<void()>(this, &TeamFightContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &TeamFightContent::onBack));
    isChangeBackground = true;
}

void TeamFightContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// The panel's atlas has the screen's own pictures; the common atlas (buttons, cards, digits) joins it.
void TeamFightContent::build() {
    // The texture callback may come again after the list exists; a second list would replace the
    // one on show.
    if (built()) return;
    mergeCommonAtlas(*this);
    inst_ = TeamFightInst::create(this);
    // fighting_ and instList_ are optionals, so a stored 0 or an empty stage list is still
    // replayed; only values never set are skipped.
    if (fighting_) inst_->fighting(*fighting_);
    if (tData_) inst_->setHeroData(tData_);
    if (instList_) inst_->setTeamFightInst(*instList_);
    addTitle();
    fadeIn(inst_, View::List);
}

void TeamFightContent::addTitle() {
    addTopChild(this, {.texture = "title_txt_bg", .x = 0, .y = 0});
    addTopChild(this, {.texture = "team_fight_title_" + Constant::CLIENT_CURRENT_LANGUAGE, .x = 30, .y = 6});
}

void TeamFightContent::fighting(int32_t n) {
    fighting_ = n;
    if (inst_) inst_->fighting(n);
}

void TeamFightContent::setHeroData(const TeamFightUiDataPtr& team) {
    tData_ = team;
    if (inst_) inst_->setHeroData(team);
}

void TeamFightContent::setTeamFightInst(const std::vector<TeamFightInstUiDataPtr>& stages) {
    instList_ = stages;
    if (inst_) inst_->setTeamFightInst(stages);
}

void TeamFightContent::ensureRoom() {
    // One room object serves all matchings, so intoRoom() must give it the new stage before it is
    // shown again.
    if (!room_) room_ = TeamFightRoom::create(this);
}

void TeamFightContent::takeViewsOff() {
    fade_.cancel();
    if (inst_) removeChild(inst_);
    if (room_) removeChild(room_);
    showing_ = View::None;
}

// The view comes in through the common panel fade-in, centred in the 940 x 580 area in the middle of the screen
// (the room 50 px lower); once the fade ends it stands in the content under the title. Without the motion it
// stands there at once.
void TeamFightContent::fadeIn(const std::shared_ptr<GpuLayerDisplayBase>& view, View which) {
    fade_.cancel();
    const bool room = which == View::Room;
    const double vw = room ? TeamFightRoom::WIDTH : TeamFightInst::WIDTH;
    const double vh = room ? TeamFightRoom::HEIGHT : TeamFightInst::HEIGHT;
    // With the default 1280 x 720 size the 1000 x 570 list gets x = 170 - 30 = 140 and y = 70 + 5
    // = 75; a view wider than the area simply gets a negative inner offset.
    view->setX((w_ - AREA_W) / 2 + (AREA_W - vw) / 2);
    view->setY((h_ - AREA_H) / 2 + (AREA_H - vh) / 2 + (room ? ROOM_DY : 0));
    showing_ = which;
    if (!UIXmlInfoManager::instance().readCommonXmlInfo("panel_fade_in.xml")) {
        onFadedIn(view);
        return;
    }
    fade_.fadeIn(this, view, FadeSlot::Landed(this, &TeamFightContent::onFadedIn));
}

void TeamFightContent::onFadedIn(const gpu::DisplayObjectPtr& view) {
    if (!view || isDisposed()) return;
    // This empties the whole content, the title included, which is why the title is added again
    // before the view.
    removeChildren();
    addTitle();
    addChild(view);
}

std::shared_ptr<GpuLayerDisplayBase> TeamFightContent::fadingView() const {
    // The cast holds because fadeIn() is where the slot is filled, and it takes nothing but layer
    // views; an empty slot gives null.
    return std::static_pointer_cast<GpuLayerDisplayBase>(fade_.object());
}

void TeamFightContent::intoRoom(const TeamFightInstUiDataPtr& stage) {
    // The list's fade must be given up first: landing late, it would clear the content and put the
    // list back over the room.
    takeViewsOff();
    ensureRoom();
    room_->initInstData(stage);
    fadeIn(room_, View::Room);
}

void TeamFightContent::addRoomUserData(const TeamFightUiDataPtr& member) {
    ensureRoom();
    room_->addRoomUserData(member);
}

void TeamFightContent::removeRoomUserData(const std::string& userId) {
    ensureRoom();
    room_->removeRoomUserData(userId);
}

void TeamFightContent::teamLastTime(int32_t seconds) {
    ensureRoom();
    room_->teamLastTime(seconds);
}

void TeamFightContent::showTeamFightInst() {
    takeViewsOff();
    // The room object outlives the switch, so its countdown has to be stopped here or it would run
    // on unseen.
    if (room_) room_->stopCountdown();
    if (inst_) fadeIn(inst_, View::List);
}

void TeamFightContent::onBack() {
    if (showing_ == View::List) {
        UIMain::instance()->returnPanel("PanelHome");
        return;
    }
    // With no view showing, Back does nothing. From the room, the list is brought back first and
    // the event is raised afterwards, so its handler finds the switch already made.
    if (showing_ != View::Room) return;
    showTeamFightInst();
    if (auto* p = panel())
        p->invokeCallback(std::make_shared<DisplayEvent>(IPanelTeamFight::EVENT_PANEL_TEAM_FIGHT_ROOM_BACK));
}

void TeamFightContent::show() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(PanelTop::TYPE_NONE);
}

void TeamFightContent::clearPanel() {
    TextureManager::instance().clearPath(FOLDER);
    if (room_) room_->stopCountdown();
}

void TeamFightContent::dispose() {
    // The fade holds a callback into this object and one of the views, so it is cancelled before
    // either view is disposed.
    fade_.cancel();
    if (room_) room_->dispose();
    if (inst_) inst_->dispose();
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
