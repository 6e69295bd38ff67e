/*
 * Builds a row of slanted tabs from recorded descriptions and keeps the current mark on the tabs
 * whose param matches. addTab only records; refresh creates the tabs, so it has to run before the
 * calls that change them. A click travels from the tab through onTabClick to setCurTab and then to
 * the screen's callback. Tabs, descriptions and separate icons share one index.
 */
#include "widgets/buttons/UITabGroup.h"

#include "display/geom/UIGrid3Manager.h"
#include "display/panel/UIUtil.h"
#include "widgets/buttons/WidgetTint.h"

namespace vt {

namespace {
constexpr double kSlant = 0.15;
// Used both for the tab's record and for centring the separate icons, so the two stay aligned.
constexpr int32_t kTabHeight = 80;
}  // namespace

UITabGroup::UITabGroup(GpuContentDisplayBase* c, bool isIconSkewX, bool isShowLine)
    : c_(c), isIconSkewX_(isIconSkewX), isShowLine_(isShowLine) {
    container_ = std::make_shared<GpuLayerDisplayBase>();
}

std::shared_ptr<UITabGroup> UITabGroup::create(GpuContentDisplayBase* c, bool isIconSkewX, bool isShowLine) {
    auto g = std::make_shared<UITabGroup>(c, isIconSkewX, isShowLine);
    g->addChild(g->container_);  // merging needs the group's own shared pointer
    return g;
}

void UITabGroup::addTab(const std::string& icon, int32_t param, const std::string& text) {
    descs_.push_back({icon, param, text});
}

void UITabGroup::refresh() {
    for (auto& t : tabs_) t->dispose();
    container_->removeChildren();
    tabs_.assign(descs_.size(), nullptr);
    // Stays empty when the icons belong to the tabs, which is why later code checks its size
    // before indexing.
    icons_.assign(isIconSkewX_ ? 0 : descs_.size(), nullptr);
    // Runs from last to first, so each tab is added above its right-hand neighbour where they
    // overlap. The test comes before the decrement, so the unsigned counter ends cleanly and an
    // empty list builds nothing.
    for (size_t n = descs_.size(); n-- > 0;) {
        const Desc& d = descs_[n];
        const int32_t i = int32_t(n);
        // With the default width of 77 the tabs start at 6, 82, 158 and so on.
        const double x = tabX(n, tabWidth);
        SimpleButtonUiData rec;
        rec.c = c_;
        rec.btnCommonStr = "tab_bg_grid9_0";
        rec.btnHighlightStr = "tab_select_bg_grid9_0";
        rec.btnDisabledStr = "tab_bg_disabled_grid9_0";
        rec.btnTxt = d.text;
        rec.width = tabWidth;
        rec.height = kTabHeight;
        if (isIconSkewX_) rec.btnIcon = UIUtil::getImage(c_, d.icon);
        auto tab = UITabButton::create(rec, container_.get());
        tab->setX(x);
        tab->setY(6);
        tab->setSkewX(kSlant);
        container_->panelTopLayer()->addChild(tab);
        if (!isIconSkewX_) {
            if (auto icon = UIUtil::getImage(c_, d.icon)) {
                // For a tab at 82, 77 wide, with an icon 41 wide, this gives 82 + 13 = 95.
                icon->setX(x + int32_t((tabWidth - 10 - icon->width()) / 2));
                icon->setY(6 + int32_t((kTabHeight - icon->height()) / 2) + 4);
                icon->setTouchable(false);
                container_->panelTopLayer()->addChild(icon);
                if (i == 0) tintQuad(*icon, ColorUtil::yellow());
                icons_[n] = icon;
            }
        }
        tab->setParam(amf::Value(d.param));
        // The first position starts as current whatever its param; curParam is not written here.
        tab->setCurTab(i == 0);
        tab->registerClickBtnCallback(ButtonFn(this, &UITabGroup::onTabClick));
        tabs_[n] = tab;
    }
    if (isShowLine_) {
        container_->addUIGrid3(c_, {.texture = "white_line_grid9_0",
                                    .width = int32_t(descs_.size()) * tabWidth + 78,
                                    .height = 2,
                                    .x = -45,
                                    .y = 83,
                                    .onTop = true});
    }
}

void UITabGroup::onTabClick(const amf::Value& p) {
    const int32_t param = p.isNil() ? 0 : int32_t(p.toNumber());
    // The mark moves before the callback runs, so the screen already sees the new curParam. With
    // isChangeTab false, moving it is left to the screen.
    if (isChangeTab) setCurTab(param);
    if (cbClickTab) cbClickTab(param);
}

void UITabGroup::setCurTab(int32_t param) {
    curParam = param;
    // Tabs added since the last refresh have a description but no button yet, hence both bounds. A
    // param that matches nothing leaves no tab current.
    for (size_t i = 0; i < descs_.size() && i < tabs_.size(); ++i) {
        const bool match = descs_[i].param == param;
        tabs_[i]->setCurTab(match);
        if (i < icons_.size() && icons_[i]) tintQuad(*icons_[i], match ? ColorUtil::yellow() : ColorUtil::white());
    }
}

void UITabGroup::setEnable(int32_t param, bool v) {
    for (size_t i = 0; i < descs_.size() && i < tabs_.size(); ++i) {
        if (descs_[i].param != param) continue;
        tabs_[i]->setEnabled(v);
        // A separate icon is not part of its tab, so the tab's own fading does not reach it.
        if (i < icons_.size() && icons_[i]) icons_[i]->setAlpha(v ? 1 : 0.2);
    }
}

bool UITabGroup::getEnabled(int32_t param) const {
    for (size_t i = 0; i < descs_.size() && i < tabs_.size(); ++i)
        if (descs_[i].param == param) return tabs_[i]->enabled();
    // An unknown param counts as enabled; if several tabs share a param, the first one answers.
    return true;
}

void UITabGroup::setTipsVisible(size_t index, bool v) {
    // Takes a position, not a param; one past the end is ignored.
    if (index < tabs_.size()) tabs_[index]->setTipsVisible(v);
}

}  // namespace vt
