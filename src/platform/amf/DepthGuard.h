#pragma once
// Gives back one level of nesting when the value that entered it is done, also when it is left by a throw.
namespace vt::amf {

class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) {}
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

}  // namespace vt::amf
