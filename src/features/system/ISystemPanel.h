#pragma once
// What the settings controller sets on the settings screen when it opens it.
namespace vt {

class ISystemPanel {
public:
    virtual ~ISystemPanel() = default;
    virtual void setSwitches(bool musicOn, bool soundOn, bool storyPlayOn) = 0;
};

}  // namespace vt
