#pragma once
// A title plate ("title_bg") with its caption centred on x 125, in the yellow set.
#include <cstdint>
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class UITitle : public GpuLayerDisplayBase {
public:
    explicit UITitle(GpuContentDisplayBase* c, int32_t fontSize = 28);
    void setTitle(const std::string& t);
    const std::shared_ptr<UITextField>& caption() const { return caption_; }

private:
    std::shared_ptr<UITextField> caption_;
};

}  // namespace vt
