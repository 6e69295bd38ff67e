#pragma once
// One waiting callback of an image view: the callback and its argument.
#include <functional>

#include "core/res/ImageView.h"
#include "platform/amf/Value.h"

namespace vt {

// Called as cb(view, param); param is null when the requester gave none.
using ImageCallback = std::function<void(const ImageViewPtr&, const amf::Value&)>;

struct ImgResContext {
    ImageCallback fn;
    amf::Value param{amf::Null{}};
};

}  // namespace vt
