#pragma once
// The campaign's panel classes, registered with the UI root once (the program's module table calls install).
namespace vt {

class CampaignScreens {
public:
    static void install();
};

}  // namespace vt
