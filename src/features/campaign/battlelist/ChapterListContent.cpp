#include "features/campaign/battlelist/ChapterListContent.h"

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/anim/MultiLayerAnimation.h"
#include "display/anim/UIAnimationUtil.h"
#include "display/anim/UIGpuAnimation.h"
#include "display/text/UITextField.h"
#include "display/texture/TextureManager.h"
#include "features/campaign/battlelist/BattleListContent.h"
#include "features/campaign/storyline/IPanelBattleList.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
constexpr int32_t FRAME_W = 260, FRAME_H = 543;
constexpr int32_t WINDOW_W = 237;
constexpr int32_t FADE_IN_W = 304, FADE_IN_H = 520;
constexpr int32_t FADE_OUT_W = 348, FADE_OUT_H = 515;
}  // namespace

// --- one tile

void ChapterItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    openLv_.reset();
    tips_.reset();
    chapter_ = std::dynamic_pointer_cast<ChapterUiData>(data);
    auto* c = content();
    if (!chapter_ || !c) return;
    const double dx = asFlyingCopy() ? -170 : 0, dy = asFlyingCopy() ? -258 : 0;
    addUIGrid9(c, {.texture = "chapter_bg_grid9_0", .width = FRAME_W, .height = FRAME_H, .x = dx + 10, .y = dy});
    addBottomChild(c, {.texture = "chapter_bg_texture_01", .x = dx + 21, .y = dy + 60});
    if (auto* host = dynamic_cast<BattleListContent*>(c); host && host->pictures()) {
        auto it = host->pictures()->find(chapter_->res);
        if (it != host->pictures()->end())
            if (auto tex = TextureManager::instance().getTexture(it->second, chapter_->res)) {
                auto pic = gpu::Image::create(tex);
                pic->setX(dx + 10 + (FRAME_W - WINDOW_W) / 2.0 + (WINDOW_W - pic->width()) / 2);
                pic->setY(dy + FRAME_H - 20 - pic->height());
                pic->setAlpha(chapter_->isOpen ? 1 : 0.6);
                pic->setTouchable(false);
                panelBottomLayer()->addChild(pic);
            }
    }
    addBottomChild(c, {.texture = "chapter_bg_texture", .x = dx + 21, .y = dy + 370});
    addText({.text = chapter_->name, .fontSize = 24,
             .color = chapter_->isOpen ? ColorUtil::yellow() : ColorUtil::gray(), .x = int32_t(dx) + 140,
             .y = int32_t(dy) + 24, .align = 1});
    if (!chapter_->isOpen) {
        addUIGrid9(c, {.texture = "lock_bg_grid9", .width = FRAME_W - 20, .height = 200, .x = dx + 20, .y = dy + 180,
                       .onTop = true});
        addTopChild(c, {.texture = "lock_icon", .x = dx + 104, .y = dy + 200});
        if (chapter_->openLv > 0 && !asFlyingCopy())
            openLv_ = addText({.text = StringTableManager::replaceString2(
                                   StringTableManager::instance().getValue("UI_BATTLE_LIST_CHAPTER_OPEN_TIPS"), "$lv",
                                   std::to_string(chapter_->openLv)),
                               .fontSize = 22, .x = int32_t(dx) + 140, .y = int32_t(dy) + 300, .align = 1});
    } else {
        addTopChild(c, {.texture = "instance_star", .x = dx + 70, .y = dy + 480});
        addNumber({.text = std::to_string(chapter_->curStar) + "/" + std::to_string(chapter_->maxStar), .fontSize = 28,
                   .x = int32_t(dx) + 110, .y = int32_t(dy) + 480, .slanted = true});
        if (chapter_->isShowTips) tips_ = addTopChild(c, {.texture = "btn_tips", .x = dx + 236, .y = dy + 4});
    }
    addTopChild(c, {.texture = "bg_border_arrow", .x = dx + 10, .y = dy});
}

// --- the list

std::shared_ptr<ChapterListContent> ChapterListContent::create(BattleListContent* host) {
    auto v = std::make_shared<ChapterListContent>(host);
    v->panelTopLayer()->addChild(v->holder_);
    return v;
}

ChapterListContent::~ChapterListContent() = default;

int32_t ChapterListContent::pageStartOf(const std::vector<ChapterUiDataPtr>& chapters) {
    int32_t last = 0;
    for (size_t i = 0; i < chapters.size(); ++i)
        if (chapters[i] && chapters[i]->isOpen) last = static_cast<int32_t>(i);
    return last - last % PER_PAGE;
}

bool ChapterListContent::listAttached() const { return view_ && view_->parent() == holder_.get(); }

int32_t ChapterListContent::shownPage() const {
    if (view_) return view_->pageIndex();
    return pageStart_ / PER_PAGE;
}

void ChapterListContent::dropList() {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

void ChapterListContent::clearFlyIn() {
    flyIn_ = TimerHandle();
    slot_ = 0;
    for (auto& f : flying_) {
        f->cbFinished = Fn<void(const gpu::DisplayObjectPtr&)>();
        f->stop();
    }
    flying_.clear();
    for (auto& t : still_) {
        removeChild(t);
        t->dispose();
    }
    still_.clear();
}

void ChapterListContent::showChapterList(const std::vector<ChapterUiDataPtr>& chapters) {
    clearFlyIn();
    handOver_ = TimerHandle();
    dropList();
    chapters_ = chapters;
    hasChapters_ = true;
    pageStart_ = pageStartOf(chapters_);
    std::vector<ListItemDataPtr> cells(chapters_.begin(), chapters_.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells),
                                        ListItemClass::of<ChapterItem>("battle.ChapterItem"), host_->panel(), host_,
                                        ChapterItem::WIDTH, ChapterItem::HEIGHT, PER_PAGE, false);
    list_->loop = false;
    list_->amountPerPage = 1;
    list_->setSize(PER_PAGE * ChapterItem::WIDTH, ChapterItem::HEIGHT);
    list_->registerClickItemCallback(ListItemFn(this, &ChapterListContent::onTap));
    view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), PER_PAGE * ChapterItem::WIDTH, ChapterItem::HEIGHT, 1,
                                true, true, false, 0, 0, 35, true, 0, false);
    list_->setPageIndex(pageStart_ / PER_PAGE);
    list_->showList();
    view_->refreshPageNumber();
    // One tile a frame, starting on the next.
    auto step = std::make_shared<GlobalTimerStruct>();
    step->byRealTime = false;
    step->frameInterval = 1;
    step->bLoop = true;
    flyIn_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &ChapterListContent::flyInStep), step);
}

void ChapterListContent::flyInStep() {
    if (slot_ >= PER_PAGE || pageStart_ + slot_ >= static_cast<int32_t>(chapters_.size())) {
        slot_ = 0;
        flyIn_ = TimerHandle();
        return;
    }
    auto tile = std::make_shared<ChapterItem>();
    tile->setContent(host_);
    tile->initData(chapters_[static_cast<size_t>(pageStart_ + slot_)]);
    tile->setTouchable(false);
    auto ani = std::make_shared<UIGpuAnimation>(host_, "chapter_fade_in", tile, "chapterNo" + std::to_string(slot_),
                                                120 + 370 * slot_, 90, FADE_IN_W, FADE_IN_H);
    ani->cbFinished = Fn<void(const gpu::DisplayObjectPtr&)>(this, &ChapterListContent::onTileIn);
    flying_.push_back(ani);
    ani->start();
    ++slot_;
}

void ChapterListContent::onTileIn(const gpu::DisplayObjectPtr& wrapper) {
    if (!wrapper || listAttached()) return;
    std::erase_if(flying_, [&](const auto& a) { return a->target() == wrapper; });
    const std::string& name = wrapper->name();
    const int32_t slot = name.size() > 9 ? std::atoi(name.c_str() + 9) : 0;
    // The motion's wrapper is disposed at its end: a still tile takes the flown tile's place in its slot.
    const size_t at = static_cast<size_t>(pageStart_ + slot);
    if (at < chapters_.size()) {
        auto tile = std::make_shared<ChapterItem>();
        tile->setContent(host_);
        tile->initData(chapters_[at]);
        tile->setX(ChapterItem::WIDTH * slot);
        tile->setTouchable(false);
        addChild(tile);
        still_.push_back(tile);
    }
    const int32_t last = std::min<int32_t>(PER_PAGE, static_cast<int32_t>(chapters_.size()) - pageStart_) - 1;
    if (slot == PER_PAGE - 1 || slot == last) {
        for (auto& t : still_) {
            removeChild(t);
            t->dispose();
        }
        still_.clear();
        if (view_) holder_->addChild(view_);
    }
}

void ChapterListContent::hide() {
    clearFlyIn();
    const int32_t page = shownPage();
    dropList();
    std::vector<UIAnimationUiDataPtr> ary;
    for (int32_t s = 0; s < PER_PAGE; ++s) {
        const size_t at = static_cast<size_t>(PER_PAGE * page + s);
        if (at >= chapters_.size()) break;
        auto tile = std::make_shared<ChapterAniItem>();
        tile->setContent(host_);
        tile->initData(chapters_[at]);
        tile->setTouchable(false);
        ary.push_back(UIAnimationUtil::getAniData("chapter_fade_out_" + std::to_string(s), tile, FADE_OUT_W, FADE_OUT_H,
                                                  170 + ChapterItem::WIDTH * s, 348));
    }
    flyingOut_ = ary.size();
    if (fadeOut_) fadeOut_->dispose();
    fadeOut_ = UIAnimationUtil::getMultiLayerAni(host_, ary, true, true, true);
    fadeOut_->cbFinished = Fn<void(MultiLayerAnimation*)>([this](MultiLayerAnimation* a) {
        flyingOut_ = 0;
        if (fadeOut_.get() == a) {
            auto done = std::move(fadeOut_);
            done->dispose();
        }
    });
    fadeOut_->start();
    auto wait = std::make_shared<GlobalTimerStruct>();
    wait->byRealTime = false;
    wait->frameInterval = HAND_OVER_FRAMES;
    handOver_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &ChapterListContent::onHandOver), wait);
}

void ChapterListContent::onHandOver() {
    handOver_ = TimerHandle();
    if (aniHide_) aniHide_();
}

void ChapterListContent::refreshChapterData(const ChapterUiDataPtr& chapter) {
    if (!hasChapters_) {
        Utility::debug(this, "还没有章节列表数据，就刷新某一个item数据是没用的哦~！");
        return;
    }
    for (auto& c : chapters_)
        if (c && chapter && c->id == chapter->id) {
            c = chapter;
            break;
        }
}

void ChapterListContent::repaint() {
    if (!list_) return;
    for (const auto& item : list_->itemList())
        if (item) item->initData(item->data());
}

void ChapterListContent::onTap(ListItem* item) {
    auto* tile = dynamic_cast<ChapterItem*>(item);
    if (!tile || !tile->chapter() || !tile->chapter()->isOpen || !listAttached()) return;
    host_->raise(std::make_shared<ChapterItemEvent>(IPanelBattleList::EVENT_CHAPTER_ITEM_CLICK, tile->chapter()));
}

void ChapterListContent::dispose() {
    clearFlyIn();
    handOver_ = TimerHandle();
    if (fadeOut_) fadeOut_->dispose();
    fadeOut_.reset();
    dropList();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
