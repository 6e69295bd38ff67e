#pragma once
// An XML file: parsed at once (synchronous entries) or read on a later frame into a compact tree
// (asynchronous entries, which call their requesters back).
#include <functional>
#include <memory>
#include <vector>

#include "core/data/XMLInfo.h"
#include "core/data/XmlDocument.h"
#include "core/res/BaseRes.h"

namespace vt {

// Called as cb(info, param); info is null when the file could not be read or parsed.
using XmlCallback = std::function<void(const XMLInfoPtr&, const amf::Value&)>;

class XMLRes : public BaseRes, public std::enable_shared_from_this<XMLRes> {
public:
    explicit XMLRes(bool async) : async_(async) {}
    bool async() const { return async_; }
    // Synchronous: parses now (raising XmlError on malformed text). Asynchronous: reads on a later frame.
    void load(const std::string& path);
    std::shared_ptr<XmlDocument> getReference(const XmlCallback& cb, const amf::Value& param);
    void releaseOnce(bool disposeOnZero) override;
    bool loading() const override { return async_ && !done_; }

private:
    void finishAsync(const std::string& path);

    bool async_;
    bool done_ = false;
    std::shared_ptr<XmlDocument> doc_;
    XMLInfoPtr tree_;
    std::vector<XmlCallback> waiting_;
    std::vector<amf::Value> params_;
};

}  // namespace vt
