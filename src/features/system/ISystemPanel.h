#pragma once
// What the settings controller sets on the settings screen ("PanelSystem"): the three switch states, the
// visibility of the account-centre button, the gift-code button and the binding group, and the switch between
// the information view and the binding form.
namespace vt {

class ISystemPanel {
public:
    virtual ~ISystemPanel() = default;
    virtual void musicOnOrOff(bool on) = 0;
    virtual void soundOnOrOff(bool on) = 0;
    virtual void storylineOnOrOff(bool on) = 0;
    virtual void accountBtnIsVisible(bool v) = 0;
    virtual void giftKeyBtnIsVisible(bool v) = 0;
    virtual void bindAccountIsVisible(bool v) = 0;
    virtual void showBindAccount() = 0;
    virtual void showSystemInfo() = 0;
};

}  // namespace vt
