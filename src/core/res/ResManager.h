#pragma once
// The one place through which the program reads image files, XML files and compiled-in images: one entry per
// key, shared by all requesters, counted by references and stamped with its last use. Paths are looked up in
// the storage folder first, then the install folder.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/res/BaseRes.h"
#include "core/res/ImageRes.h"
#include "core/res/MemImageRes.h"
#include "core/res/XMLRes.h"

namespace vt {

class ResManager {
public:
    static constexpr size_t MAX_RES_AMOUNT_CACHED = 100;

    static ResManager& instance();

    bool checkRes(const std::optional<std::string>& path) const;
    // An image view, filled now or on a later frame; null when the file does not exist or the key holds
    // another kind. Every request with a callback gets exactly one call, with an empty view when the file
    // could not be read or decoded.
    ImageViewPtr getDisplayRes(const std::string& url, const ImageCallback& cb = nullptr,
                               const amf::Value& param = amf::Null{}, bool keepInCache = false);
    // Reads an image file the program will ask for soon and starts decoding it on another thread, so that the
    // later getDisplayRes finds the pixels ready (when the file still holds the same bytes). Nothing else of
    // that request changes: its entry, its log line and its callback on a later frame are as without.
    void decodeAhead(const std::string& url);
    // Synchronous (no cb): the parsed document; asynchronous: null, the tree goes to cb on a later frame.
    std::shared_ptr<XmlDocument> getXMLRes(const std::string& url, bool addToCache = false, const XmlCallback& cb = nullptr,
                                           const amf::Value& param = amf::Null{});
    ImageViewPtr getDispResByClassName(const std::string& name);
    void unloadRes(const std::string& key, bool disposeOnZero = false);

    // Compiled-in images by name; a null bitmap registers an object that is not displayable.
    static void registerEmbeddedImage(const std::string& name, image::BitmapPtr bmp);

    // --- used by the entries
    // Releases one reference of this very entry and forgets its key at zero if the table still holds it.
    void releaseEntry(const std::shared_ptr<BaseRes>& entry, bool disposeOnZero);
    // Forgets the key if the table still holds this entry (a failed load).
    void forget(const std::shared_ptr<BaseRes>& entry);
    // The pixels of a served picture that nobody keeps were freed: once such pictures add up to
    // COLLECT_AFTER_BYTES the heap gives its free memory back (each one alone would cost a battle's frame the
    // collection's millisecond or two for a unit's small picture).
    void pixelsFreed(size_t bytes);
    static constexpr size_t COLLECT_AFTER_BYTES = 4 << 20;
    // Runs the image decoder's deliveries from the frame while any are waiting.
    void pumpDecoder();

    size_t entryCount() const { return table_.size(); }
    std::shared_ptr<BaseRes> entry(const std::string& key) const;
    void resetForTests();

private:
    ResManager() = default;
    void checkAndUnload(const std::shared_ptr<BaseRes>& current);
    void collect();

    std::map<std::string, std::shared_ptr<BaseRes>> table_;
    bool pumping_ = false;
    size_t freedSinceCollect_ = 0;
};

}  // namespace vt
