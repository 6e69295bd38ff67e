/*
 * Draws one stage card from its record and turns a tap on it into the event that asks for a match.
 * initData() rebuilds the card from nothing each time, so one object can be given record after
 * record. The stage picture arrives through a texture callback that may come after the card has
 * changed or gone, so it is checked against the record it was asked for. An open, clickable card
 * gets a touch area, and click() tests the same conditions again.
 */
#include "features/teamfight/TeamFightInstItem.h"

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "display/texture/TextureManager.h"
#include "features/teamfight/IPanelTeamFight.h"
#include "platform/gpu/Image.h"
#include "widgets/counters/UIAutoNumber.h"

namespace vt {

namespace {
constexpr int32_t FRAME_W = 308, FRAME_H = 327;
}  // namespace

void TeamFightInstItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren(0, -1, true);
    // The picture was put straight on the bottom layer by drawPicture(), so it is taken off
    // through its own handle.
    if (picture_) picture_->removeFromParent();
    lock_.reset();
    picture_.reset();
    touch_.reset();
    openLevel_.reset();
    badgeNumber_.reset();
    inst_ = std::dynamic_pointer_cast<TeamFightInstUiData>(data);
    GpuContentDisplayBase* c = content();
    // The handles are already cleared at this point, so a card with no record or no content is
    // blank and reports no lock, picture or touch area.
    if (!inst_ || !c) return;
    addUIGrid9(c, {.texture = inst_->isOpen ? "team_fight_inst_grid9_0" : "team_fight_inst_lock_grid9_0",
                   .width = FRAME_W, .height = FRAME_H});
    if (!inst_->isOpen) {
        if (auto veil = addTopChild(c, {.texture = "blue_grid9", .x = 4, .y = 4, .width = FRAME_W - 8.0,
                                        .height = FRAME_H - 8.0, .alpha = 0.4}))
            veil->setSkewX(0.05);
        // The lock is centred for a 64 px icon: (308 - 64) / 2 = 122.
        lock_ = addTopChild(c, {.texture = "lock_icon", .x = (FRAME_W - 64) / 2.0, .y = 110});
        openLevel_ = addText({.text = StringTableManager::replaceString2(
                                  StringTableManager::instance().getValue("UI_TEAM_FIGHT_INST_OPEN_LEVEL"), "$lv",
                                  std::to_string(inst_->openLevel)),
                              .fontSize = 24, .color = ColorUtil::red(), .x = FRAME_W / 2, .y = 190, .align = 1});
    }
    addTopChild(c, {.texture = "inst_lv_bg", .x = 12, .y = 12});
    addTopChild(c, {.texture = "inst_lv_icon", .x = 16, .y = 20});
    auto digits = UIAutoNumber::create(c);
    digits->initRes("number_36_");
    digits->dis = 2;
    digits->setColor(ColorUtil::homeYellow());
    digits->setNumber(inst_->openLevel);
    digits->setX(58);
    digits->setY(20);
    badgeNumber_ = digits;
    // Over the badge on the top layer: a plain child would land on the bottom layer, under the card's frame.
    panelTopLayer()->addChild(digits);
    // The picture comes with its folder; a card given another record meanwhile draws nothing for the old one.
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    // The callback holds the card weakly, so a slow load does not keep it alive, but holds the
    // record strongly. That keeps the record's address from being reused, so comparing the two
    // pointers reliably tells whether the card still shows the same stage.
    const TeamFightInstUiDataPtr asked = inst_;
    TextureManager::instance().loadTextures(PICTURES, TextureLoadedFn([weak, asked](const TextureMapPtr& map) {
        auto self = std::static_pointer_cast<TeamFightInstItem>(weak.lock());
        if (!self || self->isDisposed() || self->inst_ != asked) return;
        self->drawPicture(map);
    }), true);
    // isClick is read here, so it must be set before initData() runs; clearing it later leaves the
    // touch area in place, but click() then does nothing.
    if (inst_->isOpen && isClick)
        touch_ = addDummy(c, {.x = 0, .y = 0, .width = WIDTH, .height = 320,
                              .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) { click(); })});
}

void TeamFightInstItem::drawPicture(const TextureMapPtr& map) {
    // A missing folder, an empty name or a name not in the map leaves the card with its frame and
    // no picture.
    if (!map || !inst_ || inst_->res.empty()) return;
    auto it = map->find(inst_->res);
    if (it == map->end()) return;
    auto tex = TextureManager::instance().getTexture(it->second, inst_->res);
    if (!tex) return;
    auto pic = gpu::Image::create(tex);
    // A picture 200 px wide goes to x = (308 - 200) / 2 = 54; one larger than the frame gets a
    // negative offset and sticks out evenly on both sides.
    pic->setX((FRAME_W - pic->width()) / 2);
    pic->setY((FRAME_H - pic->height()) / 2);
    // The picture takes no touches of its own, so it cannot catch a tap meant for the card.
    pic->setTouchable(false);
    // Above the frame on the bottom layer; the lock overlay, the lock and the badge are on the top layer.
    panelBottomLayer()->addChild(pic);
    picture_ = pic;
}

void TeamFightInstItem::click() {
    if (!inst_ || !inst_->isOpen || !isClick) return;
    GpuContentDisplayBase* c = content();
    // The content's panel is preferred, and the card's own panel is used when there is no content;
    // with neither, the tap is dropped.
    GpuDisplayBase* p = c ? c->panel() : panel();
    if (!p) return;
    auto e = std::make_shared<TeamFightInstEvent>(IPanelTeamFight::EVENT_PANEL_TEAM_FIGHT_INTO_ROOM);
    e->instData = inst_;
    p->invokeCallback(e);
}

void TeamFightInstItem::dispose() {
    // Once inst_ is gone click() does nothing, and a picture load still under way is stopped by
    // the disposed check in its callback.
    inst_.reset();
    picture_.reset();
    ListItem::dispose();
}

}  // namespace vt
