#pragma once
// Hands the login road's own screens (zone selection, account login and registration forms) to the UI root.
namespace vt {

class LoginScreens {
public:
    static void install();
};

}  // namespace vt
