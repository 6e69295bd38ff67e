#include "core/res/XMLRes.h"

#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "core/res/ResManager.h"

namespace vt {

namespace {
std::shared_ptr<XmlDocument> readAndParse(const std::string& path) {
    auto file = Utility::loadFile(path);
    auto bytes = file && !file->directory ? file->read() : std::nullopt;
    if (!bytes) throw XmlError("cannot read " + path);
    return XmlDocument::parse(std::string(bytes->begin(), bytes->end()));
}
}  // namespace

void XMLRes::load(const std::string& path) {
    if (!async_) {
        doc_ = readAndParse(path);
        done_ = true;
        return;
    }
    auto self = shared_from_this();
    // Held until the parse is done: whoever asked for the file is answered then.
    GlobalTimer::instance().runLater(1, [self, path] { self->finishAsync(path); });
}

void XMLRes::finishAsync(const std::string& path) {
    auto self = shared_from_this();
    Utility::guarded(
        this, [&] { tree_ = std::make_shared<XMLInfo>(readAndParse(path)->root(), true); }, "XML not loaded");
    done_ = true;
    std::vector<XmlCallback> cbs;
    std::vector<amf::Value> params;
    cbs.swap(waiting_);
    params.swap(params_);
    // Every waiting request is answered once, with a null tree when the file could not be read or parsed.
    for (size_t i = 0; i < cbs.size(); ++i) {
        Utility::guarded(this, [&] { cbs[i](tree_, params[i]); }, "XML callback failed");
    }
    if (!tree_) ResManager::instance().forget(self);
}

std::shared_ptr<XmlDocument> XMLRes::getReference(const XmlCallback& cb, const amf::Value& param) {
    ++counter_;
    if (!async_) return doc_;
    if (cb) {
        if (done_) {
            cb(tree_, param);
        } else {
            waiting_.push_back(cb);
            params_.push_back(param);
        }
    }
    return nullptr;
}

void XMLRes::releaseOnce(bool) {
    --counter_;
    if (counter_ <= 0) {
        doc_.reset();
        tree_.reset();
    }
}

}  // namespace vt
