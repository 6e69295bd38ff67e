/*
 * Takes folder requests by path and answers each from the loaded folders, from a record already
 * waiting, or through a new record at the back of the queue. Only the queue's head is started, so
 * folders load one after another. A record hands its results back through addTextureAtlas(),
 * addLoaderToMap() and deQueue(), which fill the two maps that lookups and unloading use. A
 * folder's name map is also its unload list: clearPath() reads from it which atlases to drop.
 */
#include "display/core/TextureFolders.h"

#include <algorithm>
#include <unordered_set>

#include "core/base/Utility.h"
#include "display/core/TextureRestoreAgent.h"

namespace vt {

namespace {
// The result is both the file path of a sheet and its atlas key, which is why a restore agent can
// read the image again from the key alone.
std::string keyOf(const std::string& folder, const std::string& name) { return folder + "/" + name; }
}  // namespace

TextureFolders::TextureFolders(TextureFoldersSetup setup) : setup_(std::move(setup)) {}

TextureFolders::~TextureFolders() {
    // Records still waiting for images must not reach back into folders that are gone.
    for (auto& r : queue_) r->dispose();
    for (auto& [k, r] : loaded_) r->dispose();
}

bool TextureFolders::isTextureFile(const std::string& name) {
    // Only the last dot counts: "a.b.png" passes, "a.png.bak" and "a.PNG" do not.
    const auto dot = name.rfind('.');
    return dot != std::string::npos && name.compare(dot, std::string::npos, ".png") == 0;
}

std::string TextureFolders::xmlNameOf(const std::string& imageName) {
    // Here the first dot counts, so "hero.1.png" and "hero.2.png" both lead to "hero.xml"; a name
    // without a dot is kept whole.
    return imageName.substr(0, imageName.find('.')) + ".xml";
}

TextureMap TextureFolders::resolveMappings(const std::string& path, bool useStorageDir) const {
    TextureMap map;
    auto& files = source();
    for (const auto& [name, ref] : Utility::readAllSubFiles(path, useStorageDir)) {
        if (ref.directory || !isTextureFile(name)) continue;
        const std::string xmlPath = keyOf(path, xmlNameOf(name));
        if (!files.exists(xmlPath)) continue;
        // An XML that throws costs only its own image: it is logged and the loop goes on with the
        // rest of the folder.
        try {
            auto xml = files.readXml(xmlPath);
            if (!xml) continue;
            // The value is the image's path, not the XML's. If two sheets name the same texture,
            // the one listed later wins.
            for (const auto& [tex, region] : gpu::TextureAtlas::parse(*xml)) map[tex] = keyOf(path, name);
        } catch (const std::exception& e) {
            Utility::debug(setup_.managerClass, "atlas xml无法解析：" + xmlPath + " " + e.what());
        }
    }
    return map;
}

void TextureFolders::loadTextures(const std::string& path, const TextureLoadedFn& cb, bool needResolveXml,
                                  const TextureProgressFn& cbProgress) {
    if (auto it = loaded_.find(path); it != loaded_.end()) {
        // The map is taken now and held by the closure, so a clearPath() within the next frame
        // does not take it from this caller.
        TextureMapPtr map = needResolveXml ? it->second->mapTextureNameToAtlas : nullptr;
        TextureLoadedFn fn = cb;
        // The closure holds copies and not this object, so unlike loadFirstInQueueLater() it needs
        // no check that the folders still exist.
        setup_.later(1, [fn, map] {
            if (fn) fn(map);
        });
        return;
    }
    for (auto& r : queue_) {
        if (r->path == path) {
            // Each request keeps its own needMap flag, so callers that want the map and callers
            // that don't can share one record.
            r->callbacks.push_back({cb, needResolveXml});
            return;
        }
    }
    auto record = std::make_shared<TextureFolderLoad>(*this, path);
    // The record gets its callbacks before it is queued, because loadFirstInQueue() may start it
    // at once.
    record->callbacks.push_back({cb, needResolveXml});
    record->cbProgress = cbProgress;
    queue_.push_back(record);
    loadFirstInQueue();
}

void TextureFolders::decodeAhead(const std::string& path) {
    if (loaded_.count(path) || std::any_of(queue_.begin(), queue_.end(), [&path](const auto& r) { return r->path == path; }))
        return;
    auto& files = source();
    // The same choice of sheets as in resolveMappings(), but without parsing the XML. Keep the two
    // in step, or sheets are decoded that no load will take.
    for (const auto& [name, ref] : Utility::readAllSubFiles(path, true))
        if (!ref.directory && isTextureFile(name) && files.exists(keyOf(path, xmlNameOf(name)))) files.decodeAhead(keyOf(path, name));
}

void TextureFolders::loadFirstInQueue() {
    // A head already loading is left alone, so extra calls do no harm and later folders wait until
    // it is dequeued.
    if (queue_.empty() || queue_.front()->bLoading) return;
    // This copy keeps the record alive even if its work takes it off the queue before
    // startLoading() returns.
    auto head = queue_.front();
    head->startLoading();
}

void TextureFolders::loadFirstInQueueLater(int32_t frames) {
    // alive_ goes with this object, so a failed lock means the captured pointer must not be used.
    std::weak_ptr<bool> alive = alive_;
    setup_.later(frames, [this, alive] {
        if (alive.lock()) loadFirstInQueue();
    });
}

void TextureFolders::deQueue(const TextureFolderLoadPtr& record) {
    // Only the record is removed; starting the next one is a separate call. A record not in the
    // queue is ignored.
    auto it = std::find(queue_.begin(), queue_.end(), record);
    if (it != queue_.end()) queue_.erase(it);
}

void TextureFolders::addLoaderToMap(const TextureFolderLoadPtr& record) { loaded_[record->path] = record; }

void TextureFolders::addTextureAtlas(const std::string& key, const gpu::TextureAtlasPtr& atlas) {
    atlases_[key] = atlas;
}

gpu::ConcreteTexturePtr TextureFolders::makeSheetTexture(const image::Bitmap& bitmap,
                                                         const std::string& atlasKey) const {
    return TextureRestoreAgent::make(bitmap, atlasKey, setup_.source, setup_.agentClass, {});
}

void TextureFolders::clearPath(const std::string& path) {
    auto it = loaded_.find(path);
    if (it == loaded_.end()) return;
    // Holds the record past the erase, as its map is still needed below.
    auto record = it->second;
    loaded_.erase(it);
    if (record->mapTextureNameToAtlas) {
        // Many names share a sheet, so the keys are gathered first: 40 textures on 2 sheets give 2
        // unloads.
        std::unordered_set<std::string> keys;
        for (const auto& [name, key] : *record->mapTextureNameToAtlas) keys.insert(key);
        for (const auto& key : keys) unloadTextureAtlas(key);
    }
    // Comes last because dispose() drops the map read above.
    record->dispose();
}

void TextureFolders::unloadTextureAtlas(const std::string& key) {
    auto it = atlases_.find(key);
    if (it == atlases_.end()) return;
    auto atlas = it->second;
    atlases_.erase(it);
    // The hook is removed while the atlas can still give its texture, hence before dispose().
    TextureRestoreAgent::removeAgent(atlas->texture());
    atlas->dispose();
}

gpu::TextureAtlasPtr TextureFolders::getTextureAtlas(const std::string& key) const {
    auto it = atlases_.find(key);
    return it == atlases_.end() ? nullptr : it->second;
}

gpu::TexturePtr TextureFolders::getTexture(const std::string& key, const std::string& name) const {
    auto atlas = getTextureAtlas(key);
    return atlas ? atlas->getTexture(name) : nullptr;
}

void TextureFolders::resetForTests() {
    for (auto& [k, a] : atlases_) a->dispose();
    atlases_.clear();
    for (auto& [k, r] : loaded_) r->dispose();
    loaded_.clear();
    for (auto& r : queue_) r->dispose();
    queue_.clear();
}

}  // namespace vt
