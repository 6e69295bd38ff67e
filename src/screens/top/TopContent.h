#pragma once
// The top bar's content: three amount bars (energy, money, cash), the button row at the right (back,
// back-home, help, share), a group for objects that screens add and the item counter row, all in one bar
// group that the entry and exit motions move. It builds itself once the common atlas is in; until then it
// keeps amounts, the layout type and the counter list and applies them on arrival, and ignores button
// settings. A layout change hides the counters and empties the screens' group but leaves the buttons alone.
//
// The buttons pack to the right, 130 px a place, at the moment each setter runs; a later change of another
// button does not move one already placed.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "platform/amf/Value.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class AutoTop;
class UIDummy;
class UIGpuAnimationNew;
class UISimpleButton;
class UITextField;

class TopContent : public GpuContentDisplayBase {
public:
    // One amount bar: plate, icon, number, plus button and the touch area over the whole bar.
    struct Bar {
        std::shared_ptr<GpuLayerDisplayBase> sp;
        std::shared_ptr<UITextField> num;
        std::shared_ptr<UISimpleButton> plus;
        std::shared_ptr<UIDummy> area;
        bool touch = true;
    };

    static constexpr const char* FADE_IN = "top_fade_in";
    static constexpr const char* FADE_OUT = "top_fade_out";
    static constexpr const char* BACK = "back";
    static constexpr const char* BACK_HOME = "backHome";
    static constexpr const char* HELP = "helpSpecialBtn";
    static constexpr const char* SHARE = "share";

    TopContent();
    ~TopContent() override;
    void setSize(double w, double h) override;

    // --- amounts (-1 until first set; a bar shows no number until its amount is set)
    void setEnergy(int32_t current, int32_t cap);
    int32_t energy() const { return energy_; }
    int32_t energyCap() const { return energyCap_; }
    void setMoney(double v);
    double money() const { return money_; }
    void setCash(int32_t v);
    int32_t cash() const { return cash_; }

    // --- layout
    void setType(int32_t t);
    int32_t type() const { return type_; }
    void showMoney(bool refresh = true);
    void showCash(bool refresh = true);
    void hideMoney();
    void hideCash();
    std::shared_ptr<GpuLayerDisplayBase> moneySp() const { return moneyBar_.sp; }
    std::shared_ptr<GpuLayerDisplayBase> cashSp() const { return cashBar_.sp; }
    std::shared_ptr<GpuLayerDisplayBase> energySp() const { return energyBar_.sp; }
    // Entries that are no reward record leave their place empty; null shows an empty row.
    void setItemNum(const ListItemDataListPtr& list, double x = 0, double y = 0);
    const ListItemDataListPtr& getItemNum() const { return items_; }
    // A layered widget joins the group's layers; any other object goes on its top layer.
    void addDynamicObj(const gpu::DisplayObjectPtr& obj);

    // --- buttons (ignored before the bar is built)
    void setBackEnable(bool v);
    void setBackHomeVisible(bool v);
    void setBackIsReturnTow(bool v) { backIsReturnTow_ = v; }
    bool backIsReturnTow() const { return backIsReturnTow_; }
    void setHelpSpecialVisible(bool v);
    void setShareOpen(bool v) { shareOpen_ = v; }
    bool shareOpen() const { return shareOpen_; }
    void setShareVisible(bool v);
    void setShareType(const std::string& type, const amf::Value& param);
    const std::string& shareType() const { return shareType_; }
    const amf::Value& shareParam() const { return shareParam_; }
    void setFighting(int32_t v) { fighting_ = v; }
    int32_t fighting() const { return fighting_; }
    void registerClickBackCallback(const Fn<void()>& fn) { back_ = fn; }
    void registerHideFinishedCallback(const Fn<void()>& fn) { hideFinished_ = fn; }

    // --- motions
    // The entry motion; before the bar is built it plays once the bar is.
    void show() override;
    // The exit motion; at once the layout goes back to the common one and the second-page flag is cleared. At its
    // end the bar is out of sight (its panel hidden) until it is shown again: the motion gives the bar group back,
    // and the bar stood over the screen that had sent it away, in the common layout.
    void hide() override;
    // The bar is wanted in sight: an exit motion under way leaves it so at its end.
    void keepShown() { outAtFadeEnd_ = false; }

    // --- taps (the buttons and touch areas call these)
    void clickBack();
    void clickBackHome();
    void clickHelp();
    void clickShare();
    void clickCash();
    void clickMoney();
    void clickEnergy();

    // --- read by tests
    bool built() const { return built_; }
    std::shared_ptr<UISimpleButton> button(const std::string& key) const;
    const Bar& energyBar() const { return energyBar_; }
    const Bar& moneyBar() const { return moneyBar_; }
    const Bar& cashBar() const { return cashBar_; }
    const std::shared_ptr<GpuLayerDisplayBase>& barGroup() const { return barGroup_; }
    const std::shared_ptr<GpuLayerDisplayBase>& buttonGroup() const { return buttonGroup_; }
    const std::shared_ptr<GpuLayerDisplayBase>& dynamicGroup() const { return dynamicGroup_; }
    const std::shared_ptr<AutoTop>& autoTop() const { return autoTop_; }
    size_t dynamicCount() const { return dynamic_.size(); }

    void dispose() override;

    // The loaded callback: builds from the atlas map the content holds.
    void build();

private:
    Bar makeBar(const char* icon, void (TopContent::*tap)());
    void writeAmounts();
    void setMoneyTouch(bool v);
    void setTouch(Bar& b, bool v);
    void place(const Bar& b, double x, double y);
    void clearDynamic();
    void raise(const char* event);
    void startMotion(const char* name, void (TopContent::*end)(const gpu::DisplayObjectPtr&));
    void onFadeInEnd(const gpu::DisplayObjectPtr&);
    void onFadeOutEnd(const gpu::DisplayObjectPtr&);
    bool moneyShop() const;

    double w_ = 1280, h_ = 720;
    int32_t energy_ = -1, energyCap_ = -1, cash_ = -1;
    double money_ = -1;
    int32_t type_ = 0;
    bool built_ = false, fadePending_ = false, outAtFadeEnd_ = false;
    bool backIsReturnTow_ = false;
    int32_t fighting_ = 0;
    std::string shareType_;
    amf::Value shareParam_{amf::Null{}};
    bool shareOpen_ = false;
    ListItemDataListPtr items_;
    bool itemsGiven_ = false;
    double itemX_ = 30, itemY_ = 30;
    Fn<void()> back_, hideFinished_;

    std::shared_ptr<GpuLayerDisplayBase> barGroup_, buttonGroup_, dynamicGroup_;
    Bar energyBar_, moneyBar_, cashBar_;
    std::map<std::string, std::shared_ptr<UISimpleButton>> buttons_;
    std::vector<gpu::DisplayObjectPtr> dynamic_;
    std::shared_ptr<AutoTop> autoTop_;
    std::shared_ptr<UIGpuAnimationNew> motion_;
};

}  // namespace vt
