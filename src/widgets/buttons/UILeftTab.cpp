#include "widgets/buttons/UILeftTab.h"

#include "display/geom/UIGrid3Manager.h"
#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "widgets/buttons/WidgetTint.h"
#include "widgets/labels/UILevelOpen.h"

namespace vt {

namespace {
constexpr double kSlant = 0.15;
}

UILeftTab::UILeftTab(GpuContentDisplayBase* c, std::string id, int32_t h, int32_t w, bool isAddDummy)
    : c_(c), id_(std::move(id)), h_(h), w_(w) {
    // The normal look takes touches: a row that handles its own touches (no click area) is reached through it,
    // on its bottom layer. The other looks never do: a selected or disabled tab cannot be clicked.
    auto look = [&](const char* tex, bool decorated, bool touchable) {
        auto s = gpu::Sprite::create();
        if (auto g = UIUtil::getUIGrid3(c_, tex, w_, h_, false)) {
            // A three-slice stretched down keeps its pieces' width: scaled across to the tab's.
            g->setWidth(w_);
            s->addChild(g);
        }
        if (decorated) addDecorations(s);
        s->setSkewX(kSlant);
        s->setTouchable(touchable);
        panelBottomLayer()->addChild(s);
        return s;
    };
    normal_ = look("left_tab_grid9_0", true, true);
    disabled_ = look("left_tab_disabled_grid9_0", false, false);
    disabled_->setVisible(false);
    highlight_ = look("left_tab_highlight_grid9_0", true, false);
    highlight_->setVisible(false);
    dummy_ = addDummy(c_, {.x = -10, .y = 0, .width = 161, .height = double(h_),
                           .onClick = Fn<void(UIDummy*, int32_t, int32_t)>(this, &UILeftTab::onClick)});
    if (dummy_ && !isAddDummy) {
        dummy_->removeFromParent();
        dummy_.reset();
    }
    level_ = std::make_shared<UILevelOpen>(c_, "vip_open_right_grid9", "vip_open_bg_grid9", true);
    level_->setX(151);
    level_->setY(3);
    level_->setVisible(false);
    iconHolder_ = gpu::Sprite::create();
    iconHolder_->setTouchable(false);
    panelTopLayer()->addChild(iconHolder_);
    textLayer()->setTouchable(false);
    dotHolder_ = gpu::Sprite::create();
    dotHolder_->setX(w_ - 47);
    if (auto dot = UIUtil::getImage(c_, "btn_tips")) {
        dot->setY(-2);
        dotHolder_->addChild(dot);
    }
    dotHolder_->setVisible(false);
    dotHolder_->setTouchable(false);
    panelTopLayer()->addChild(dotHolder_);
    max_ = UIUtil::getImage(c_, "max_icon");
    if (max_) {
        max_->setX(w_ - max_->width() - 17);
        max_->setY(1);
        max_->setVisible(false);
        max_->setTouchable(false);
        panelTopLayer()->addChild(max_);
    }
}

std::shared_ptr<UILeftTab> UILeftTab::create(GpuContentDisplayBase* c, std::string id, int32_t h, int32_t w,
                                             bool isAddDummy) {
    auto t = std::make_shared<UILeftTab>(c, std::move(id), h, w, isAddDummy);
    t->addChild(t->level_);  // merging needs the tab's own shared pointer
    return t;
}

void UILeftTab::addDecorations(const gpu::SpritePtr& look) {
    const double r = decorationShare();
    auto put = [&](const char* tex, double x, double y) {
        auto img = UIUtil::getImage(c_, tex);
        if (!img) return;
        img->setTexCoords(1, {r, 0});
        img->setTexCoords(3, {r, 1});
        img->setWidth(img->width() * r);
        img->setX(x);
        img->setY(y);
        img->setTouchable(false);
        look->addChild(img);
    };
    put("left_tab_texture_top", -5, 1);
    put("left_tab_texture_bottom", -17, h_ - 56);
}

void UILeftTab::onClick(UIDummy*, int32_t, int32_t) {
    if (cbClickTab) cbClickTab(id_);
}

void UILeftTab::setInfo(const std::string& icon, const std::string& txt, int32_t txtAddX) {
    textLayer()->removeChildren();
    iconHolder_->removeChildren();
    label_ = addText({.text = txt, .fontSize = 24});
    label_->setY(int32_t((h_ - label_->height()) / 2));
    auto img = UIUtil::getImage(c_, icon);
    icon_ = img;
    if (img) {
        img->setY(int32_t((h_ - img->height()) / 2));
        img->setTouchable(false);
        iconHolder_->addChild(img);
        img->setX(int32_t((w_ - img->width() - label_->width() - 10) / 2));
        label_->setX(txtAddX + img->x() + img->width() + 10);
    } else {
        label_->setX(int32_t((w_ - label_->width() - 10) / 2));
    }
    textLayer()->addChild(level_->textLayer());
    tintIcon();
    if (icon_) icon_->setAlpha(enabled_ ? 1 : 0.1);
}

void UILeftTab::setInfoObj(const gpu::DisplayObjectPtr& sp, const std::string& txt, int32_t txtAddX,
                           const std::optional<ColorSet>& txtColor, int32_t resWidth, int32_t resHeight) {
    textLayer()->removeChildren();
    iconHolder_->removeChildren();
    label_ = addText({.text = txt, .fontSize = 24, .color = txtColor});
    label_->setY(int32_t((h_ - label_->height()) / 2));
    icon_ = sp;
    if (sp) {
        if (sp->height() > 0) resHeight = int32_t(sp->height());
        if (sp->width() > 0) resWidth = int32_t(sp->width());
        sp->setY(int32_t((h_ - resHeight) / 2));
        sp->setX(40 + int32_t((164 - resWidth - label_->width() - 15) / 2));
        sp->setTouchable(false);
        iconHolder_->addChild(sp);
        label_->setX(txtAddX + sp->x() + resWidth + 15);
    } else {
        label_->setX(txtAddX + 40 + int32_t((164 - label_->width()) / 2));
    }
    textLayer()->addChild(level_->textLayer());
}

void UILeftTab::tintIcon() {
    if (auto q = std::dynamic_pointer_cast<gpu::Quad>(icon_))
        tintQuad(*q, selected_ ? ColorUtil::yellow() : ColorUtil::white());
}

void UILeftTab::setSelect(bool v) {
    selected_ = v;
    highlight_->setVisible(enabled_ && selected_);
    normal_->setVisible(enabled_ && !selected_);
    if (dummy_) dummy_->setVisible(enabled_ && !selected_);
    disabled_->setVisible(!enabled_);
    tintIcon();
}

void UILeftTab::setEnabled(bool v) {
    enabled_ = v;
    disabled_->setVisible(!enabled_);
    normal_->setVisible(enabled_ && !selected_);
    if (dummy_) dummy_->setVisible(enabled_ && !selected_);
    highlight_->setVisible(selected_);
    if (icon_) icon_->setAlpha(enabled_ ? 1 : 0.1);
}

void UILeftTab::setOpneLevel(int32_t level, bool visible) {
    level_->setLevel(level);
    level_->setVisible(visible);
}

void UILeftTab::setTipsVisible(bool v) { dotHolder_->setVisible(v); }

void UILeftTab::setIsMax(bool v) {
    if (max_) max_->setVisible(v);
}

}  // namespace vt
