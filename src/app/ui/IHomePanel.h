#pragma once
// What the UI root sets on the home screen when it returns to it.
namespace vt {

class IHomePanel {
public:
    virtual ~IHomePanel() = default;
    // True opens the home screen on its hero view.
    virtual void setTowPanel(bool v) = 0;
};

}  // namespace vt
