#pragma once
// Opens a web address in the system's web browser. Only "http://" and "https://" addresses are opened, and the
// address reaches the opener ("xdg-open") as one argument, never through a shell.
#include <string>

namespace vt::runtime {

class Browser {
public:
    // Whether the address starts with "http://" or "https://" (any case) and holds no control character.
    static bool isWebAddress(const std::string& url);
    // False when the address is refused or the opener could not be started.
    static bool open(const std::string& url);
};

}  // namespace vt::runtime
