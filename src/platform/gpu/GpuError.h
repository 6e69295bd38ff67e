#pragma once
// Errors of the display layer: bad arguments (an index out of range, an unknown blend mode, a child that is not
// a child) and GPU failures (no context, a shader that does not compile).
#include <stdexcept>
#include <string>

namespace vt::gpu {

class GpuError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vt::gpu
