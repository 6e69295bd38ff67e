#pragma once
// Base of the resource cache's entries: a reference count and the time of last use.
#include <cstdint>
#include <string>

namespace vt {

class BaseRes {
public:
    virtual ~BaseRes() = default;
    int32_t counter() const { return counter_; }
    int64_t timeStamp = 0;  // process clock, ms: made, then refreshed at every cache hit
    std::string key;        // the entry's key in the cache

    // Counts one reference down; at zero drops (and with disposeOnZero frees) the entry's content.
    virtual void releaseOnce(bool disposeOnZero) = 0;
    // Still waiting for its content (never evicted then).
    virtual bool loading() const { return false; }
    // Its last requester asked to keep it (never evicted then).
    virtual bool kept() const { return false; }

protected:
    int32_t counter_ = 0;
};

}  // namespace vt
