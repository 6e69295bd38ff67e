#pragma once
// Refused skeleton or atlas data: the message names the place in the text ("bones[3].parent") and the fault.
#include <stdexcept>
#include <string>

namespace vt::skeleton {

class SkeletonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vt::skeleton
