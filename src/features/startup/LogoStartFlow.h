#pragma once
// The splash hands over to the logo screen, where the start-up flow begins.
#include "app/ui/GpuMain.h"

namespace vt {

class LogoStartFlow : public GpuMainStartLink {
public:
    void handOver() override;
};

}  // namespace vt
