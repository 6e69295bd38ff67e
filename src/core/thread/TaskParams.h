#pragma once
// The parameters of one image task as they travel over the channels: a keyed table of numbers and texts,
// copied (not shared) from one thread to the other.
#include <map>
#include <string>
#include <variant>

namespace vt {

using TaskValue = std::variant<int64_t, std::string>;
using TaskParams = std::map<std::string, TaskValue>;

}  // namespace vt
