/*
 * Serves pictures, XML files and compiled-in images from one table, in which a key stands for a
 * single entry of a single kind. A request finds or creates the entry, stamps it, may sweep old
 * idle entries and then takes a reference. References come back by key through unloadRes or by
 * entry through releaseEntry, and at zero the entry leaves the table. Decoded pictures are
 * delivered by a frame-end task that renews itself while loads are pending.
 */
#include "core/res/ResManager.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "platform/image/ImageDecoder.h"
#include "platform/runtime/Allocator.h"
#include "platform/runtime/Clock.h"

namespace vt {

namespace {
// Built on first use, so an image can be registered before main whatever the order in which static
// objects are constructed.
std::map<std::string, image::BitmapPtr>& embedded() {
    static std::map<std::string, image::BitmapPtr> m;
    return m;
}
int64_t now() { return runtime::Clock::processMs(); }
}  // namespace

ResManager& ResManager::instance() {
    static ResManager m;
    return m;
}

// A repeated name replaces the image for entries made later; an existing entry keeps the copy it
// took.
void ResManager::registerEmbeddedImage(const std::string& name, image::BitmapPtr bmp) { embedded()[name] = std::move(bmp); }

bool ResManager::checkRes(const std::optional<std::string>& path) const {
    if (!path || path->empty()) return false;
    // A key already in the table counts as present without a look at the disk, and that includes
    // the names of compiled-in images.
    return table_.count(*path) > 0 || Utility::loadFile(*path).has_value();
}

std::shared_ptr<BaseRes> ResManager::entry(const std::string& key) const {
    auto it = table_.find(key);
    return it == table_.end() ? nullptr : it->second;
}

ImageViewPtr ResManager::getDisplayRes(const std::string& url, const ImageCallback& cb, const amf::Value& param,
                                       bool keepInCache) {
    std::shared_ptr<ImageRes> res;
    auto it = table_.find(url);
    if (it == table_.end()) {
        if (!Utility::loadFile(url)) {
            Utility::debug(this, "访问的资源不存在！ url = " + url);
            return nullptr;
        }
        res = std::make_shared<ImageRes>();
        res->key = url;
        res->url = url;
        res->timeStamp = now();
        // Stored before the load starts, so a second request for the same url joins this entry
        // instead of reading the file again.
        table_[url] = res;
        if (CoreConstant::ENABLE_MULTI_THREAD)
            res->initByLocalUrl(url);
        else
            res->initByLocalFile(url);
        Utility::debug(this, "加载图像资源：" + url);
    } else {
        // Entries of all kinds share the table, so the key may belong to an XML file or a
        // compiled-in image; such a request gets null and takes no reference.
        res = std::dynamic_pointer_cast<ImageRes>(it->second);
        if (!res) {
            Utility::debug(this, "加载失败！试图把：" + Utility::qualifiedClassName(it->second.get()) + "，当做 DisplayRes 使用。");
            return nullptr;
        }
        res->timeStamp = now();
    }
    if (keepInCache) checkAndUnload(res);
    // The flag belongs to the entry, not to the request: the latest request decides for all
    // holders.
    res->keepInCache = keepInCache;
    res->url = url;
    auto view = res->getReference(cb, param);
    view->name = url;
    return view;
}

void ResManager::decodeAhead(const std::string& url) {
    // The worker pool reads its files itself; an entry already made has its pixels or is getting them.
    if (CoreConstant::ENABLE_MULTI_THREAD || table_.count(url)) return;
    auto file = Utility::loadFile(url);
    if (!file || file->directory) return;
    if (auto bytes = file->read()) image::ImageLoader::shared().decodeAhead(std::move(*bytes));
}

std::shared_ptr<XmlDocument> ResManager::getXMLRes(const std::string& url, bool addToCache, const XmlCallback& cb,
                                                   const amf::Value& param) {
    std::shared_ptr<XMLRes> res;
    auto it = table_.find(url);
    if (it == table_.end()) {
        if (!Utility::loadFile(url)) {
            Utility::debug(this, "访问的资源不存在！ url = " + url);
            return nullptr;
        }
        // The request that creates the entry fixes its mode: with a callback it loads
        // asynchronously, without one it parses at once.
        res = std::make_shared<XMLRes>(cb != nullptr);
        res->key = url;
        res->timeStamp = now();
        res->load(url);  // a malformed synchronous file raises here, before anything is stored
        // An entry left out of the table serves this request alone, and the next one reads the
        // file again; an asynchronous one stays alive through the timer task that holds it.
        if (addToCache) table_[url] = res;
    } else {
        res = std::dynamic_pointer_cast<XMLRes>(it->second);
        if (!res) {
            Utility::debug(this, "加载失败！试图把：" + Utility::qualifiedClassName(it->second.get()) + "，当做 XMLRes 使用。");
            return nullptr;
        }
        res->timeStamp = now();
    }
    if (addToCache) checkAndUnload(res);
    return res->getReference(cb, param);
}

ImageViewPtr ResManager::getDispResByClassName(const std::string& name) {
    if (name.empty()) return nullptr;
    std::shared_ptr<MemImageRes> res;
    auto it = table_.find(name);
    if (it == table_.end()) {
        auto e = embedded().find(name);
        // An unknown name raises, whereas a name held by another kind of entry returns null.
        if (e == embedded().end()) throw std::runtime_error("no compiled-in image named " + name);
        res = std::make_shared<MemImageRes>();
        res->key = name;
        res->timeStamp = now();
        res->initByClass(e->second);
        table_[name] = res;
    } else {
        res = std::dynamic_pointer_cast<MemImageRes>(it->second);
        if (!res) {
            Utility::debug(this, "加载失败！试图把：" + Utility::qualifiedClassName(it->second.get()) + "，当做 MemImageRes 使用。");
            return nullptr;
        }
        res->timeStamp = now();
    }
    // A new entry has no references yet and is not loading, so it would count as idle; passing it
    // as current keeps the sweep from dropping it.
    checkAndUnload(res);
    return res->getReference();
}

void ResManager::unloadRes(const std::string& key, bool disposeOnZero) {
    auto it = table_.find(key);
    if (it == table_.end()) return;
    auto e = it->second;
    e->releaseOnce(disposeOnZero);
    if (e->counter() <= 0) {
        // Erased only if the key still leads to the entry just released.
        auto again = table_.find(key);
        if (again != table_.end() && again->second == e) table_.erase(again);
    }
}

void ResManager::releaseEntry(const std::shared_ptr<BaseRes>& entry, bool disposeOnZero) {
    entry->releaseOnce(disposeOnZero);
    if (entry->counter() <= 0) forget(entry);
}

void ResManager::forget(const std::shared_ptr<BaseRes>& entry) {
    // The key may have been taken by a newer entry since this one was made; comparing the pointers
    // leaves that one in place.
    auto it = table_.find(entry->key);
    if (it != table_.end() && it->second == entry) table_.erase(it);
}

void ResManager::checkAndUnload(const std::shared_ptr<BaseRes>& current) {
    // 100 entries are allowed; the sweep begins with the 101st.
    if (table_.size() <= MAX_RES_AMOUNT_CACHED) return;
    std::vector<int64_t> stamps;
    stamps.reserve(table_.size());
    for (auto& [k, e] : table_) stamps.push_back(e->timeStamp);
    std::sort(stamps.begin(), stamps.end());
    // The median stamp: with 101 entries it is index 50, the 51st oldest. Entries with an equal
    // stamp qualify too, so more than half may go, while a table full of busy entries can stay
    // above the limit.
    int64_t pivot = stamps[stamps.size() / 2];
    // Only idle entries are forgotten: one with references handed out, one still loading, one its requester
    // asked to keep and the one being requested stay, so no holder ever loses the entry it counts on.
    for (auto it = table_.begin(); it != table_.end();) {
        const auto& e = it->second;
        bool idle = e->counter() <= 0 && !e->loading() && !e->kept() && e != current;
        if (idle && e->timeStamp <= pivot)
            it = table_.erase(it);
        else
            ++it;
    }
    collect();
}

void ResManager::pixelsFreed(size_t bytes) {
    freedSinceCollect_ += bytes;
    // Two freed pictures of 2 MiB each reach the 4 MiB mark exactly and trigger the collection;
    // the count then restarts from zero.
    if (freedSinceCollect_ >= COLLECT_AFTER_BYTES) collect();
}

void ResManager::collect() {
    freedSinceCollect_ = 0;
    runtime::collectFreedMemory();
}

void ResManager::pumpDecoder() {
    // At most one delivery task is scheduled at a time.
    if (pumping_ || image::ImageLoader::shared().pending() == 0) return;
    // Answered when the frame's scheduled work is done, so a load asked for in a frame is served in it (before
    // it is drawn); one asked for between frames, in the next. Loads made by the answers wait a frame.
    // Refused while the scheduler has no stage: a later request tries again.
    pumping_ = GlobalTimer::instance().runAtFrameEnd(TimerFn::keyed(this, 0x1117, [this] {
        // Cleared before poll, so that a load requested by an answer can schedule the next
        // delivery; left set, it would make the call below return at once and the remaining loads
        // would never be delivered.
        pumping_ = false;
        image::ImageLoader::shared().poll();
        pumpDecoder();
    }));
}

void ResManager::resetForTests() {
    table_.clear();
    pumping_ = false;
    freedSinceCollect_ = 0;
    image::ImageLoader::shared().clear();
}

}  // namespace vt
