#pragma once
// Ends the program when the platform says so (the publisher's exit dialog, a restart of the application). The
// program installs the ending at start-up; without it nothing ends.
#include "core/base/Installed.h"

namespace vt {

class ApplicationExit : public Installed<ApplicationExit> {
public:
    virtual void exitApplication() {}
};

}  // namespace vt
