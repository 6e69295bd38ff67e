#include "features/home/ui/HomeTop.h"

#include <string>

#include "features/home/ui/HomeBtnInfo.h"

namespace vt {

std::shared_ptr<HomeTop> HomeTop::create(GpuContentDisplayBase* content, ClickFn onClick) {
    auto t = std::shared_ptr<HomeTop>(new HomeTop());
    t->content_ = content;
    t->onClick_ = std::move(onClick);
    auto defaults = std::make_shared<HomeBtnTable>();
    for (int32_t k : {101, 102, 103, 104, 105, 106, 107, 110, 7}) (*defaults)[k] = true;
    t->refreshBtn(defaults);
    return t;
}

void HomeTop::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void HomeTop::refreshBtn(const HomeBtnTablePtr& table) {
    removeChildren();
    table_ = table;
    int32_t left = 0, right = 0;
    for (int i = 0; i < 8; ++i) {
        const int32_t k = SHOW_ORDER[i];
        if (HomeKeys::entry(table_, k) != true) continue;
        HomeTopBtnPtr& b = buttons_[k];
        if (!b) {
            b = HomeBtnInfo::getBtn(content_, k);
            b->key = k;
            b->setName(std::to_string(k));
            b->cbClick = HomeTopClickFn(this, &HomeTop::onBtnClick);
        }
        double x;
        if (i < 4) {
            x = 13 + 90 * left++;
        } else {
            x = w_ - 13 - 101 - 90 * right++;
        }
        double y = -35;
        if (k == HomeKeys::FIRST_TOPUP) {
            x -= 20;
            y = -32;
            b->showAni();
        }
        b->setX(x);
        b->setY(y);
        addChild(b);
    }
    // Never-drawn keys keep no empty slot.
    for (auto it = buttons_.begin(); it != buttons_.end();) it = it->second ? std::next(it) : buttons_.erase(it);
}

void HomeTop::setTipsVisible(const HomeBtnTablePtr& tips) {
    for (int32_t k : SHOW_ORDER)
        if (auto b = button(k)) b->tipsVisible(HomeKeys::entry(tips, k).value_or(false));
}

void HomeTop::setTips(int32_t key, bool tip) {
    if (auto b = button(key)) b->tipsVisible(tip);
}

std::optional<gpu::Point> HomeTop::getHomePoint(int32_t key) const {
    auto b = button(key);
    if (!b) return std::nullopt;
    return gpu::Point{b->x(), b->y()};
}

HomeTopBtnPtr HomeTop::button(int32_t key) const {
    auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

void HomeTop::onBtnClick(HomeTopBtn* btn, int32_t x, int32_t y) {
    const int32_t key = std::stoi(btn->name());
    if (onClick_) onClick_(key, x, y);
}

}  // namespace vt
