#include "features/guild/ui/GuildNotice.h"

#include <algorithm>
#include <cstdio>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/LayerSprite.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/PanelGuild.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {

std::string text(std::string_view key) { return StringTableManager::instance().getValue(key); }

constexpr double W = GuildNoticeList::WIDTH;
constexpr uint32_t PALE_CYAN = 0xB8F4FF;

// A later day than the entry before: its year, month or day greater (any one of the three).
bool startsDay(const GuildNoticeUiData& e, const GuildNoticeUiData& before) {
    return e.year > before.year || e.month > before.month || e.day > before.day;
}

void tint(const gpu::ImagePtr& image, uint32_t color) {
    if (image) image->setColor(color);
}

}  // namespace

// --- one page

double GuildNoticeList::drawHeader(GuildContent* c, GpuLayerDisplayBase& v, const GuildNoticeUiData& e, double y) {
    char date[32];
    std::snprintf(date, sizeof date, "%d-%02d-%02d", e.year, e.month, e.day);
    v.addUIGrid3(c, {.texture = "line_x_grid9_0", .width = 270, .height = 6, .x = 0, .y = y + 12});
    v.addUIGrid3(c, {.texture = "line_x_grid9_0", .width = 270, .height = 6, .x = W - 270, .y = y + 12});
    v.addNumber({.text = date, .fontSize = 24, .x = int32_t(W / 2), .y = int32_t(y), .align = UITextField::TEXT_ALIGN_CENTER});
    return 30;
}

double GuildNoticeList::drawRecord(GuildContent* c, GpuLayerDisplayBase& v, const GuildRecordsUiData& e, double y) {
    tint(v.addBottomChild(c, {.texture = "white_grid9", .x = 0, .y = y, .width = W, .height = 35, .alpha = 0.3}), 0x8090B0);
    v.addText({.text = e.str, .fontSize = 20, .x = int32_t(W / 2), .y = int32_t(y) + 6, .align = UITextField::TEXT_ALIGN_CENTER});
    return 35;
}

double GuildNoticeList::drawChat(GuildContent* c, GpuLayerDisplayBase& v, const GuildChatUiData& e, double y) {
    // The message first: the bubble is as tall as it.
    auto message = v.addText({.text = e.chatStr, .fontSize = 20, .color = e.isYourself ? ColorUtil::tips() : ColorUtil::gray(),
                              .x = 20, .y = int32_t(y) + 40, .multilineW = 370, .leading = 5});
    const double textH = message ? message->height() : 0, boxH = textH + 53;
    v.addUIGrid9(c, {.texture = "rect_shadow_grid9_0", .width = int32_t(W) + 8, .height = int32_t(boxH) + 7, .x = -4, .y = y - 4});
    auto box = v.addBottomChild(c, {.texture = "white_grid9", .x = 0, .y = y, .width = W, .height = boxH, .alpha = 0.25});
    if (e.isYourself) tint(box, PALE_CYAN);
    // The pointer on the sender's side: the right edge for the player's own, mirrored on the left for others.
    if (auto arrow = v.addBottomChild(c, {.texture = "guild_chat_arrow", .x = 0, .y = 0, .alpha = 0.25})) {
        arrow->setY(y + (boxH - arrow->height()) / 2);
        // Inside the box's edges, where the view's window does not cut it off.
        if (e.isYourself) {
            arrow->setX(W - arrow->width());
            tint(arrow, PALE_CYAN);
        } else {
            arrow->setScaleX(-1);
            arrow->setX(arrow->width());
        }
    }
    v.addBottomChild(c, {.texture = "black_grid9", .x = 0, .y = y, .width = W, .height = 32, .alpha = 0.25});
    v.addText({.text = e.isYourself ? text("UI_GUILD_CHAT_YOURSELF") : e.userName, .fontSize = 20, .x = 10, .y = int32_t(y) + 6});
    v.addNumber({.text = e.timeStr, .fontSize = 24, .color = ColorUtil::gray(), .x = int32_t(W) - 10, .y = int32_t(y) + 2,
                 .align = UITextField::TEXT_ALIGN_RIGHT});
    // From the shadow's top, 4 above the entry, to its foot, 3 below the box.
    return boxH + 7;
}

double GuildNoticeList::drawBounty(GuildContent* c, GpuLayerDisplayBase& v, const std::shared_ptr<GuildActivityBountyUiData>& e) {
    v.addUIGrid9(c, {.texture = "rect_shadow_grid9_0", .width = int32_t(W) + 8, .height = int32_t(BOUNTY_HEIGHT), .x = -4, .y = -4});
    tint(v.addBottomChild(c, {.texture = "white_grid9", .x = 0, .y = 0, .width = W, .height = BOX_H, .alpha = 0.25}), 0xFFE8B0);
    v.addBottomChild(c, {.texture = "black_grid9", .x = 0, .y = 0, .width = W, .height = 32, .alpha = 0.25});
    // The requester's name stands escaped in the record: only the tags of the text table colour it.
    const std::string who = e->isYourself
                                ? StringTableManager::replaceString2(text("UI_GUILD_NOTICE_YOUR_BOUNTY_USERNAME"), "$name",
                                                                     text("UI_GUILD_CHAT_YOURSELF"))
                                : StringTableManager::replaceString2(text("UI_GUILD_NOTICE_BOUNTY_USERNAME"), "$name", e->userName);
    v.addText({.text = who, .fontSize = 20, .x = 10, .y = 6});
    // The help button stands over the band's right end: what the player owns ends left of it.
    v.addText({.text = StringTableManager::replaceString2(text("UI_GUILD_NOTICE_BOUNTY_YOUR_HAVE"), "$num",
                                                          std::to_string(e->ownHaveNum)),
               .fontSize = 20, .color = ColorUtil::green(), .x = int32_t(HELP_X) - 10, .y = 6,
               .align = UITextField::TEXT_ALIGN_RIGHT});
    const double cur = e->requestData ? e->requestData->curAmount : 0, asked = e->requestData ? e->requestData->designAmount : 0;
    if (e->requestData) {
        auto card = ShareSmallUICard::create();
        card->initSmallRewardUiData(e->requestData, true, c, false, false);
        card->setScale(0.6);
        card->setX(10);
        card->setY(36);
        v.addChild(card);
    }
    v.addText({.text = text("UI_GUILD_BOUNTY_IN_TASK_RECEIVE_TXT"), .fontSize = 20, .x = 80, .y = 42});
    v.addNumber({.text = std::to_string(int64_t(cur)) + "/" + std::to_string(int64_t(asked)), .fontSize = 24,
                 .color = ColorUtil::tips(), .x = 140, .y = 40});
    v.addBottomChild(c, {.texture = "white_grid9", .x = 80, .y = BAR_Y, .width = BAR_W, .height = 25, .alpha = 0.2});
    if (const double w = barWidth(cur, asked); w > 0) v.addBottomChild(c, {.texture = "green_grid9", .x = 80, .y = BAR_Y, .width = w, .height = 25});
    // A standard button keeps its art's height (84), more than the box has under its band: it stands centred
    // on the whole box, so it ends inside the call and clear of the entry below.
    auto help = std::dynamic_pointer_cast<UISimpleButton>(
        v.addButton(c, {.text = text("UI_GUILD_NOTICE_BOUNTY_REQUEST_BTN"), .x = int32_t(HELP_X), .y = 0, .width = int32_t(HELP_W)}));
    if (help) {
        const double h = help->commonSkin() ? help->commonSkin()->height() : help->height();
        help->setY(std::max(0.0, double(int32_t((BOX_H - h) / 2))));
        help->setEnabled(e->btnIsEanbled);
        help->registerClickBtnCallback(ButtonFn([c, e](const amf::Value&) {
            if (c) c->raise(std::make_shared<GuildNoticeBountyEvent>(SocietyModule::EVENT_BOUNTY_HELP, e));
        }));
    }
    return BOUNTY_HEIGHT;
}

double GuildNoticeList::barWidth(double received, double asked) {
    if (asked <= 0) return received > 0 ? BAR_W : 0;
    return BAR_W * std::min(1.0, std::max(0.0, received / asked));
}

void GuildNoticeList::setNoticeAry(const std::vector<GuildNoticeUiDataPtr>& page) {
    removeChildren(0, -1, true);
    height_ = 0;
    tops_.clear();
    headerTops_.clear();
    bounties_.clear();
    page_ = page;
    const GuildNoticeUiData* before = nullptr;
    for (size_t i = 0; i < page_.size(); ++i) {
        const auto& e = page_[i];
        if (!e) continue;
        // Every page begins with a day header, and so does every later day.
        if (!before || startsDay(*e, *before)) {
            headerTops_.push_back(height_);
            height_ += drawHeader(content_, *this, *e, height_) + GAP;
        }
        before = e.get();
        tops_.push_back(height_);
        double h = 0;
        if (auto r = std::dynamic_pointer_cast<GuildRecordsUiData>(e)) {
            h = drawRecord(content_, *this, *r, height_);
        } else if (auto chat = std::dynamic_pointer_cast<GuildChatUiData>(e)) {
            // The bubble's shadow starts 4 above its box.
            h = drawChat(content_, *this, *chat, height_ + 4);
        } else if (auto b = std::dynamic_pointer_cast<GuildActivityBountyUiData>(e)) {
            auto drawing = std::make_shared<GpuLayerDisplayBase>();
            drawing->setY(height_ + 4);
            h = drawBounty(content_, *drawing, b);
            addChild(drawing);
            bounties_.emplace_back(i, drawing);
        }
        // A forest-boss call draws nothing and takes only the gap.
        height_ += h + GAP;
    }
}

void GuildNoticeList::refreshBountyData(const std::shared_ptr<GuildActivityBountyUiData>& call) {
    if (!call) return;
    for (auto& [index, drawing] : bounties_) {
        auto old = index < page_.size() ? std::dynamic_pointer_cast<GuildActivityBountyUiData>(page_[index]) : nullptr;
        if (!old || old->userId != call->userId) continue;
        // Redrawn in place: nothing else on the page moves.
        drawing->removeChildren(0, -1, true);
        drawBounty(content_, *drawing, call);
        page_[index] = call;
        return;
    }
}

// --- the board

GuildNotice::GuildNotice(GuildContent* content) : content_(content), holder_(gpu::Sprite::create()) {}

GuildNotice::~GuildNotice() { drop(); }

void GuildNotice::setNoticeAry(const std::vector<GuildNoticeUiDataPtr>& list) {
    board_ = list;
    std::erase(board_, nullptr);
    received_ = true;
    page_ = std::max(0, pageCount() - 1);
    toBottom_ = true;
    stale_ = true;
    draw(true);
}

void GuildNotice::addNotice(const GuildNoticeUiDataPtr& entry) {
    // Nothing is appended before the board's first list.
    if (!entry || !received_) return;
    board_.push_back(entry);
    page_ = pageCount() - 1;
    draw(true);
}

void GuildNotice::refreshBountyData(const std::shared_ptr<GuildActivityBountyUiData>& call) {
    if (!call) return;
    for (auto& e : board_)
        if (auto old = std::dynamic_pointer_cast<GuildActivityBountyUiData>(e); old && old->userId == call->userId) {
            e = call;
            break;
        }
    if (pageView_ && scroll_) pageView_->refreshBountyData(call);
}

void GuildNotice::place(GpuLayerDisplayBase& v, double x, double y) {
    if (stale_ || (received_ && !scroll_)) draw(toBottom_);
    holder_->removeFromParent();
    holder_->setX(x);
    holder_->setY(y);
    v.panelTopLayer()->addChild(holder_);
}

void GuildNotice::drop() {
    if (scroll_) {
        scroll_->disposeMouseEvent();
        scroll_->removeFromParent();
        scroll_->dispose();
    }
    scroll_.reset();
    if (pageView_) pageView_->removeFromParent();
    if (holder_) holder_->removeChildren();
}

void GuildNotice::dispose() {
    drop();
    if (pageView_) pageView_->removeFromParent(true);
    pageView_.reset();
    board_.clear();
    received_ = false;
}

void GuildNotice::draw(bool toBottom) {
    toBottom_ = toBottom;
    // The atlas may not be in yet: the page is drawn when the board is first placed.
    if (!content_ || !content_->built()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    drop();
    const size_t begin = size_t(page_) * PER_PAGE, end = std::min(board_.size(), begin + PER_PAGE);
    std::vector<GuildNoticeUiDataPtr> entries;
    if (begin < end) entries.assign(board_.begin() + std::ptrdiff_t(begin), board_.begin() + std::ptrdiff_t(end));
    if (!pageView_) pageView_ = std::make_shared<GuildNoticeList>(content_);
    pageView_->setNoticeAry(entries);
    auto body = LayerSprite::create();
    body->addChild(pageView_);
    scroll_ = ScrollPanel::create(body, UIScrollBar::create(content_), VIEW_W, VIEW_H, 20, false);
    if (board_.size() > size_t(PER_PAGE)) {
        scroll_->isCanMove = true;
        scroll_->addEventListener(ScrollPanelEvent::LOAD_NEXT_PAGE, gpu::Listener([this](gpu::Event&) { nextPage(); }));
        scroll_->addEventListener(ScrollPanelEvent::LOAD_PREVIOUS_PAGE,
                                  gpu::Listener([this](gpu::Event&) { previousPage(); }));
    }
    // Scrolled to the bottom: the page's foot stands BOTTOM below the view's top, when the page is that tall.
    if (toBottom && pageView_->drawnHeight() > BOTTOM) body->setY(BOTTOM - pageView_->drawnHeight());
    scroll_->calculateScrollBar();
    holder_->addChild(scroll_);
}

void GuildNotice::nextPage() {
    if (pageCount() <= page_ + 1) return;
    ++page_;
    draw(false);
}

void GuildNotice::previousPage() {
    if (page_ <= 0) return;
    --page_;
    draw(true);
}

}  // namespace vt
