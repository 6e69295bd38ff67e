#pragma once
// What travels from where a network message or UI event arises to the code that handles it.
#include <memory>
#include <string>

namespace vt {

class Message {
public:
    virtual ~Message() = default;
    // Empty means "not set". Subclasses may compute it (a network message answers its number as text).
    virtual std::string getId() const { return id_; }
    virtual void setId(const std::string& id) { id_ = id; }
    // True for network messages; their missing-handler log line has its own wording.
    virtual bool isNetMessage() const { return false; }

private:
    std::string id_;
};

using MessagePtr = std::shared_ptr<Message>;

// The receiver of messages: one operation.
class ICallback {
public:
    virtual ~ICallback() = default;
    virtual void callback(const MessagePtr& msg) = 0;
};

}  // namespace vt
