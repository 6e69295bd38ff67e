/*
 * Shows a reward amount beside its icon, with an optional plate and a buy control that starts
 * hidden. The number is made first, because placing an icon also lines the number up with it.
 * Icons from the common atlas are placed during the build, while the others wait for the item
 * folder to load. Later text changes go through refreshTxt, which positions the number again, and
 * a click on the buy area passes the record to the owner's callback.
 */
#include "widgets/counters/UIPropNum.h"

#include "display/base/DisplayHost.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UICommonTextureManager.h"
#include "platform/runtime/IntCut.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

std::shared_ptr<UIPropNum> UIPropNum::create(const RewardUiDataPtr& data, bool isShowBg, bool isEnough,
                                             bool isShowCur, int32_t fontSize, bool isRight, int32_t starX) {
    struct Made : UIPropNum {};
    std::shared_ptr<UIPropNum> p = std::make_shared<Made>();
    // A null record becomes an empty one, so the other methods can read data_ without a check.
    p->data_ = data ? data : std::make_shared<RewardUiData>();
    p->isShowBg_ = isShowBg;
    p->isRight_ = isRight;
    p->starX_ = starX;
    // Runs once the shared pointer exists, because build calls shared() for the texture callback.
    p->build(isEnough, isShowCur, fontSize);
    return p;
}

void UIPropNum::build(bool isEnough, bool isShowCur, int32_t fontSize) {
    auto& d = *data_;
    // This writes into the record the caller passed in, so other holders of it see the fixed icon
    // id too.
    if (const char* fixed = fixedIconId(d.type)) d.smallResID = fixed;
    const TextureMapPtr common = UICommonTextureManager::instance().mapPtr();
    const double amount = isShowCur ? d.curAmount : d.designAmount;
    const std::string txt = std::to_string(runtime::cutToInt64(amount));
    // No colour is passed when there is enough, which leaves the field its own default; red marks
    // a shortage.
    const std::optional<ColorSet> color = isEnough ? std::nullopt : std::optional<ColorSet>(ColorUtil::red());
    if (isShowBg_) {
        if (common) {
            if (auto plate = UIUtil::getAtlasUIGrid3(common, "blue_bevel_grid9_0", 223, 42)) {
                plate->setX(10);
                panelBottomLayer()->addChild(plate);
            }
        }
        // On the plate the size is always 32; the fontSize argument counts only without a plate.
        numTxt_ = addNumber({.text = txt, .fontSize = 32, .color = color, .x = 127, .y = 10, .slanted = true,
                             .align = 1});
    } else {
        numTxt_ = addNumber({.text = txt, .fontSize = fontSize, .color = color, .x = 30, .y = 12});
    }
    if (const char* commonIcon = commonIconOf(d.type)) {
        if (common) placeIcon(UIUtil::getAtlasImage(common, commonIcon), true);
    } else {
        // The load may finish after this object has gone, so the callback holds only a weak
        // pointer and also checks for disposal before touching any member.
        std::weak_ptr<gpu::DisplayObject> weak = shared();
        TextureManager::instance().loadTextures("art_assets/item", TextureLoadedFn([weak](const TextureMapPtr& m) {
                                                    auto self = std::static_pointer_cast<UIPropNum>(weak.lock());
                                                    if (self && !self->isDisposed()) self->onItemFolder(m);
                                                }),
                                                true);
    }
    if (common) {
        SimpleButtonUiData rec;
        rec.btnCommonStr = rec.btnHighlightStr = rec.btnDisabledStr = "inpour_cash_btn";
        // The buy control's textures come from the common atlas, through a bare content root that carries it.
        commonContent_ = std::make_shared<GpuContentDisplayBase>();
        // Kept as a member because the button record and the click area are given only a raw
        // pointer to it.
        commonContent_->setMapPanelToAtlas(common);
        rec.c = commonContent_.get();
        buy_ = UISimpleButton::create(rec, this);
        buy_->setX(212);
        buy_->setY(6);
        buy_->setVisible(false);
        addChild(buy_);
        // Clicks are taken by this 240 x 52 area, which starts at the left edge and so covers the
        // icon and number as well as the button at x = 212.
        buyArea_ = addDummy(commonContent_.get(), {.x = 0, .y = -5, .width = 240, .height = 52,
                                            .onClick = Fn<void(UIDummy*, int32_t, int32_t)>(this, &UIPropNum::onBuy)});
        if (buyArea_) buyArea_->setVisible(false);
    }
}

const char* UIPropNum::fixedIconId(int32_t type) {
    switch (type) {
        case 900: return "item_suitbasefight";
        case 800: return "item_arenafight";
        case 1000: return "item_resrob01";
        default: return nullptr;
    }
}

const char* UIPropNum::commonIconOf(int32_t type) {
    switch (type) {
        case 100: return "money_icon";
        case 200: return "cash_icon";
        case 3: return "forest_action_point_icon";
        default: return nullptr;
    }
}

// The record's own mini picture only: a kind without an icon id (experience, energy) or a picture the folder
// lacks leaves the amount without an icon.
std::vector<std::string> UIPropNum::itemIconNames(const RewardUiData& d) {
    // Looks the fixed id up again instead of relying on build having stored it, so the result is
    // right for any record passed to this static method.
    const char* fixed = fixedIconId(d.type);
    const std::string id = fixed ? fixed : d.smallResID;
    // Without an id there is no name to try, which avoids looking up a bare "mini_".
    if (id.empty()) return {};
    return {"mini_" + id};
}

void UIPropNum::onItemFolder(const TextureMapPtr& map) {
    if (!map) return;
    for (const auto& name : itemIconNames(*data_))
        if (auto img = UIUtil::getAtlasImage(map, name)) return placeIcon(img, false);
}

void UIPropNum::placeIcon(const gpu::ImagePtr& icon, bool onTop) {
    if (!icon) return;
    icon_ = icon;
    icon->setX(isShowBg_ ? 14 : -5);
    icon->setY(3);
    (onTop ? panelTopLayer() : dynamicLayer())->addChild(icon);
    // Half the height difference centres the number on the icon. An icon 40 high and a number 30
    // high give c = 5, so money on a plate puts the number at y = 11.
    const int32_t c = int32_t((icon->height() - numTxt_->height()) / 2);
    const int32_t t = data_->type;
    // Type 3 also has a common-atlas icon but is not counted here, so on a plate it takes the
    // offset 8, not 6.
    const bool currency = t == 100 || t == 200;
    numTxt_->setY((isShowBg_ ? (currency ? 6 : 8) : 5) + c);
    placeText();
}

// A right-aligned number ends at starX_, so its x depends on its width and must be set again after
// each text change: starX 200 and width 50 give 150. A number on a plate that is not right-aligned
// keeps the x from build.
void UIPropNum::placeText() {
    if (isRight_) numTxt_->setX(starX_ - numTxt_->width());
    else if (!isShowBg_) numTxt_->setX(33);
}

void UIPropNum::refreshNum(int32_t n) { refreshTxt(std::to_string(n)); }

void UIPropNum::refreshTxt(const std::string& t) {
    numTxt_->setText(t);
    placeText();
}

void UIPropNum::setBuyIsVisible(bool v) {
    // Both are null when the common atlas was not there at build time. They are switched together
    // so that a hidden button leaves no live click area.
    if (buy_) buy_->setVisible(v);
    if (buyArea_) buyArea_->setVisible(v);
}

void UIPropNum::onBuy(UIDummy*, int32_t, int32_t) {
    if (cbClickBuy) cbClickBuy(data_);
}

}  // namespace vt
