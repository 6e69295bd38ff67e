#pragma once
// What the account forms need of the cover ("PanelCover"): leaving a form brings the cover's login block
// back. The login feature's cover implements it; the account module finds it by id.
namespace vt {

class IPanelCover {
public:
    static constexpr const char* ID = "PanelCover";

    virtual ~IPanelCover() = default;
    // The login buttons (true) or the tap-to-enter state of a logged-in platform account (false).
    virtual void showPanel(bool isLogin) = 0;
};

}  // namespace vt
