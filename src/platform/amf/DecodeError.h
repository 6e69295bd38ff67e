#pragma once
#include <stdexcept>
#include <string>

namespace vt::amf {

// Malformed AMF3 input: truncated data, a length, count or reference past what the bytes and tables hold,
// nesting too deep, an unknown marker or an externalizable object. The message names the byte offset.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value that AMF3 cannot carry (a string or byte array longer than 2^28-1 bytes, nesting too deep).
class EncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vt::amf
