#pragma once
// The shared screens' panel classes, handed to the UI root once at start-up under their qualified names.
namespace vt {

class SharedScreens {
public:
    static void install();
};

}  // namespace vt
