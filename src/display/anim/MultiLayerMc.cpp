/*
 * Builds a layered movie from a folder of XML files and plays it while it is on the stage. A build
 * goes either straight from the folder with createFromPath(), or through a reusable description
 * made by loadXmlInfoFromPath() and turned into movies by createFromXmlInfo(); both recurse for
 * sub-movies and end in addLayer(). Entering the stage registers frameStep() and starts the
 * layers, and leaving it stops them. Each layer's stop event arrives in callback(), which counts
 * the ends and then loops the movie or finishes it. Listeners may dispose or remove the movie
 * during a call, hence the checks of disposed_ and removed_ after such calls.
 */
#include "display/anim/MultiLayerMc.h"

#include <algorithm>
#include <exception>

#include "core/base/Utility.h"
#include "core/data/XmlDocument.h"
#include "core/events/GlobalTimer.h"
#include "core/res/ResManager.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/Event.h"
#include "platform/gpu/Image.h"

namespace vt {

namespace {

const char* const kClass = "vt::MultiLayerMc";

// One XML file of a movie folder, read without caching; null when it is missing (the resource cache logs that)
// or not well-formed (logged here).
std::shared_ptr<XmlDocument> readXml(const std::string& path) {
    try {
        return ResManager::instance().getXMLRes(path);
    } catch (const std::exception& e) {
        Utility::debugStatic(kClass, "XML解析失败：" + path + " " + e.what());
        return nullptr;
    }
}

XMLInfoPtr readInfo(const std::string& path) {
    auto doc = readXml(path);
    if (!doc) return nullptr;
    auto info = std::make_shared<XMLInfo>(doc->root());
    // The description outlives this function's hold on the document, so it must not keep a node
    // handle into it.
    info->xml = XmlNode{};
    return info;
}

std::string attr(const XMLInfoPtr& info, const char* name) { return info ? info->attribute(name).value_or("") : ""; }

// The movie folders being read, outermost first. A sub-movie that names its own folder (".") or one already on
// this path ("..") would make the reading recurse until the path outgrows the system's limit.
constexpr size_t kMaxSubMovieDepth = 32;

// One plain static list serves both folder readers, so it is right only while folders are read on
// one thread.
std::vector<std::string>& foldersOnPath() {
    static std::vector<std::string> folders;
    return folders;
}

// The folder path with "." and empty parts dropped and ".." taken back.
std::string normalFolder(const std::string& path) {
    // The result serves only for comparing folders. "a/./b//../c" becomes "a/c": "." and the empty
    // part are dropped and ".." removes "b". A leading ".." has nothing to take back and stays, so
    // "../x" remains "../x".
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(start, slash - start);
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..") parts.pop_back();
            else parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = slash + 1;
    }
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

// Held while one movie folder is read; refused (logged) when the folder is already being read.
class FolderOnPath {
public:
    explicit FolderOnPath(const std::string& path) {
        auto& folders = foldersOnPath();
        const std::string folder = normalFolder(path);
        // Only folders still being read are in the list, so two layers side by side may name the
        // same sub-movie; a folder that contains itself is refused.
        if (std::find(folders.begin(), folders.end(), folder) != folders.end()) {
            Utility::debugStatic(kClass, "子动画目录指向自身或上级目录，已拒绝：" + path);
            return;
        }
        // With 32 folders held, the next one down is refused.
        if (folders.size() >= kMaxSubMovieDepth) {
            Utility::debugStatic(kClass, "子动画嵌套超过" + std::to_string(kMaxSubMovieDepth) + "层，已拒绝：" + path);
            return;
        }
        folders.push_back(folder);
        held_ = true;
    }
    ~FolderOnPath() {
        // A refused guard added nothing and must not pop its parent's folder. Guards are locals of
        // nested calls, so the last entry is this guard's own.
        if (held_) foldersOnPath().pop_back();
    }
    FolderOnPath(const FolderOnPath&) = delete;
    FolderOnPath& operator=(const FolderOnPath&) = delete;
    bool refused() const { return !held_; }

private:
    bool held_ = false;
};

// Counts the sub-movies of one build, from its outermost call to its end.
class SubMovieBudget {
public:
    // Builds recurse, and each level makes its own budget object. Only the outermost one clears
    // the count, so nested levels go on adding to the same total.
    SubMovieBudget() { ++depth(); if (depth() == 1) built() = 0; }
    ~SubMovieBudget() { --depth(); }
    SubMovieBudget(const SubMovieBudget&) = delete;
    SubMovieBudget& operator=(const SubMovieBudget&) = delete;
    // Whether one more sub-movie may be built; logged when not.
    static bool take(const std::string& name) {
        // The first 1024 requests of a build pass and the next is refused. Where every level has
        // two layers naming one shared sub-movie, ten levels would ask for 2 + 4 + ... + 1024 =
        // 2046.
        if (built() >= MultiLayerMc::MAX_SUB_MOVIES) {
            Utility::debugStatic(kClass, "子动画数量超过" + std::to_string(MultiLayerMc::MAX_SUB_MOVIES) + "个，已拒绝：" + name);
            return false;
        }
        ++built();
        return true;
    }

private:
    static size_t& depth() { static size_t d = 0; return d; }
    static size_t& built() { static size_t b = 0; return b; }
};

}  // namespace

// The constructor is protected, which rules out std::make_shared; the shared owner is what lets
// weak_from_this() keep the movie alive during callbacks.
MultiLayerMcPtr MultiLayerMc::create() { return MultiLayerMcPtr(new MultiLayerMc()); }

MultiLayerMc::MultiLayerMc() {
    // Playing is driven by the stage alone: start() is protected and is reached from onAdded()
    // and, for a further loop, from callback().
    addEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &MultiLayerMc::onAdded));
    addEventListener(gpu::Event::REMOVED_FROM_STAGE, gpu::Listener(this, &MultiLayerMc::onRemoved));
}

MultiLayerMc::~MultiLayerMc() = default;

void MultiLayerMc::enableBlendMode(bool v) {
    for (auto& p : layers_) p->enableBlendMode(v);
}

// --- building

InfoMultiLayerMcPtr MultiLayerMc::loadXmlInfoFromPath(const std::string& path, const std::string& basePath) {
    auto info = std::make_shared<InfoMultiLayerMc>();
    FolderOnPath onPath(path);
    // The result is never null. A refused or unreadable folder gives a description without
    // xmlInfoConfig, which createFromXmlInfo() turns into a movie without layers.
    if (onPath.refused()) return info;
    auto doc = readXml(path + "/config.xml");
    if (!doc) return info;
    info->xmlInfoConfig = std::make_shared<XMLInfo>(doc->root());
    auto layers = info->xmlInfoConfig->readChildren("Layer");
    for (auto& layer : *layers) {
        layer->xml = XmlNode{};
        const std::string name = attr(layer, "name");
        // A missing motion file leaves no map entry, and createFromXmlInfo() then passes a null
        // motion for that layer.
        if (auto motion = readInfo(path + "/" + name + ".xml")) info->mapLayers[name] = motion;
        const std::string sub = attr(layer, "ani_content");
        if (!sub.empty()) info->mapInfoSubMc[sub] = loadXmlInfoFromPath(path + "/" + sub, basePath);
    }
    return info;
}

MultiLayerMcPtr MultiLayerMc::createFromXmlInfo(const InfoMultiLayerMcPtr& info, const TextureMapPtr& mapTexture,
                                                MultiLayerMcPtr mc, double scale, const TextureMapPtr& mapTexture2) {
    if (!mc) mc = create();
    if (!info || !info->xmlInfoConfig) return mc;
    SubMovieBudget budget;
    auto layers = info->xmlInfoConfig->readChildren("Layer");
    // Walks backwards because the first layer listed is drawn on top and children added later
    // cover earlier ones. Layers A, B, C are stored as C, B, A, and start() adds them to the stage
    // in that order, leaving A uppermost.
    for (auto it = layers->rbegin(); it != layers->rend(); ++it) {
        const std::string name = attr(*it, "name");
        const std::string dummy = attr(*it, "dummy");
        const std::string sub = attr(*it, "ani_content");
        auto m = info->mapLayers.find(name);
        XMLInfoPtr motion = m == info->mapLayers.end() ? nullptr : m->second;
        if (!sub.empty()) {
            auto s = info->mapInfoSubMc.find(sub);
            // Sub-movies are built at scale 1 whatever the movie's scale.
            auto subMc = SubMovieBudget::take(sub)
                             ? createFromXmlInfo(s == info->mapInfoSubMc.end() ? nullptr : s->second, mapTexture,
                                                 nullptr, 1, mapTexture2)
                             : create();
            // The sub-movie repeats for as long as its parent shows it, whatever its own length.
            subMc->loop = true;
            mc->addLayer(XmlNode{}, subMc, motion);
        } else if (!dummy.empty()) {
            Utility::debugStatic(kClass, "createFromXmlInfo()暂时还不支持particle层");
        } else {
            mc->createNormalLayer(name, XmlNode{}, mapTexture, motion, scale, mapTexture2);
        }
    }
    return mc;
}

MultiLayerMcPtr MultiLayerMc::createFromPath(const std::string& path, const TextureMapPtr& mapTexture,
                                             MultiLayerMcPtr mc, const std::string& basePath) {
    if (!mc) mc = create();
    SubMovieBudget budget;
    FolderOnPath onPath(path);
    if (onPath.refused()) return mc;
    auto doc = readXml(path + "/config.xml");
    if (!doc) return mc;
    std::vector<pugi::xml_node> layers;
    for (auto n : doc->root().node.children())
        if (XmlDocument::localName(n).value_or("") == "Layer") layers.push_back(n);
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        const std::string name = it->attribute("name").value();
        auto motionDoc = readXml(path + "/" + name + ".xml");
        // An unreadable motion file gives an empty node; the layer is still created.
        const XmlNode motion = motionDoc ? motionDoc->root() : XmlNode{};
        const std::string sub = it->attribute("ani_content").value();
        if (!sub.empty()) {
            // A sub-movie's own sub-movies lie in its own folder, as the description loader finds them.
            const std::string subPath = (basePath.empty() ? path : basePath) + "/" + sub;
            // The sub-movie's folder is passed as both path and base. From "m/a" without a base,
            // sub-movie "b" is read from "m/a/b" and its own sub-movie "c" from "m/a/b/c". Past
            // the budget an empty movie takes the place, so the layer itself remains.
            auto subMc = SubMovieBudget::take(subPath) ? createFromPath(subPath, mapTexture, nullptr, subPath) : create();
            subMc->loop = true;
            mc->addLayer(motion, subMc, nullptr);
        } else if (std::string(it->attribute("dummy").value()).empty()) {
            mc->createNormalLayer(name, motion, mapTexture, nullptr, 1, nullptr);
        }
    }
    return mc;
}

void MultiLayerMc::createNormalLayer(const std::string&, const XmlNode& xmlLayer, const TextureMapPtr& mapTexture,
                                     const XMLInfoPtr& xmlInfoLayer, double scale, const TextureMapPtr& mapTexture2) {
    // The texture is looked up by the symbol named in the motion, not by the layer's name.
    const std::string t =
        (xmlInfoLayer ? Utility::readSymbolNameFromXmlInfo(xmlInfoLayer) : Utility::readSymbolName(xmlLayer)).value_or("");
    auto lookup = [&](const TextureMapPtr& map, std::string& atlas) -> gpu::TexturePtr {
        if (!map) return nullptr;
        auto it = map->find(t);
        atlas = it == map->end() ? "" : it->second;
        return TextureManager::instance().getTexture(atlas, t);
    };
    std::string atlas;
    gpu::TexturePtr texture = lookup(mapTexture, atlas);
    // The second map is asked only when the first yields no texture; atlas then holds the second
    // map's answer, which is also what gets logged.
    if (!texture && mapTexture2) texture = lookup(mapTexture2, atlas);
    gpu::DisplayObjectPtr object;
    if (!texture) {
        Utility::debug(this, "atlasName:" + atlas + ",textureName:" + t);
        // An empty stand-in keeps the layer's timing, so the movie still ends when its motions say.
        object = gpu::Sprite::create();
    } else {
        auto image = gpu::Image::create(texture);
        image->setScaleX(scale);
        image->setScaleY(scale);
        // The holder becomes the object that the motion moves, so the scale on the image inside
        // stays apart from the motion's own changes.
        if (scale != 1) {
            auto holder = gpu::Sprite::create();
            holder->addChild(image);
            object = holder;
        } else {
            object = image;
        }
    }
    addLayer(xmlLayer, object, xmlInfoLayer);
}

GpuAnimationPtr MultiLayerMc::addLayer(const XmlNode& xml, const gpu::DisplayObjectPtr& dispObj,
                                       const XMLInfoPtr& xmlInfo) {
    if (playing_) {
        Utility::debug(this, "已经在播放中，不允许动态添加新的动画层！");
        return nullptr;
    }
    auto player = std::make_shared<GpuAnimation>(xml, dispObj, xmlInfo);
    player->name = (xmlInfo ? Utility::readSymbolNameFromXmlInfo(xmlInfo) : Utility::readSymbolName(xml)).value_or("");
    // A layer has to end on every pass, because callback() counts the ends; repeating is done by
    // the movie in start(false).
    player->loop(false);
    player->autoRemove(false);
    player->autoRewind(false);
    player->manualMode(true);
    layerStops_.push_back(player->bindCallback(AnimationBase::EFFECT_EVENT_STOPED, this));
    layers_.push_back(player);
    // callback() compares each layer with this maximum to decide what stays visible under
    // keepOnEnd.
    longestDuration_ = std::max(longestDuration_, player->duration());
    return player;
}

gpu::SpritePtr MultiLayerMc::swapLayer(size_t pos, const std::string& symbol, bool keepPicture) {
    if (pos >= layers_.size() || layers_[pos]->name != symbol) return nullptr;
    const auto& layer = layers_[pos];
    // A playing layer keeps its object (it would refuse the holder after losing its own).
    if (layer->isPlaying()) return nullptr;
    auto holder = gpu::Sprite::create();
    if (auto own = layer->aniContent()) {
        own->removeFromParent();
        if (keepPicture) {
            // The motion now moves the holder, so a position left on the picture would be added to
            // it.
            own->setX(0);
            own->setY(0);
            holder->addChild(own);
        }
    }
    // The movie puts the holder on itself when it starts.
    layer->aniContent(holder);
    return holder;
}

// --- playing

void MultiLayerMc::onAdded() {
    // With blockAddRemove set, the owner can move the movie to another parent without stopping or
    // restarting it.
    if (blockAddRemove) return;
    removed_ = false;
    endedCount_ = 0;
    restart_ = false;
    firstLoop_ = true;
    // The old step goes before its entry is disposed, so that entering the stage again never
    // leaves two steps running.
    step_.reset();
    if (entry_) entry_->dispose();
    entry_ = std::make_shared<GlobalTimerStruct>();
    entry_->byRealTime = false;
    entry_->bLoop = true;
    entry_->frameInterval = 1;
    step_ = GlobalTimer::instance().addOwnedCallback(stepFn(), entry_);
    start(true);
}

void MultiLayerMc::start(bool reAdd) {
    if (layers_.empty()) return;
    playing_ = true;
    for (size_t i = 0; i < layers_.size(); ++i) {
        GpuAnimationPtr p = layers_[i];
        const auto& obj = p->aniContent();
        if (!obj) continue;
        // On entering the stage, an object not yet on this movie is only added. One that is
        // already a child, and every object on a further loop, is rewound and shown again, since
        // callback() may have hidden it at its end.
        if (reAdd && obj->parent() != this) {
            addChild(obj);
        } else {
            p->rewind();
            obj->setVisible(true);
        }
        if (!p->isPlaying()) p->start();
    }
    // callback() clears firstLoop_ before it calls start(false), so cbStarted runs once per stay
    // on the stage and not on each loop.
    if (firstLoop_ && cbStarted) {
        auto cb = cbStarted;
        cb(this);
    }
}

void MultiLayerMc::frameStep() {
    if (layers_.empty()) return;
    auto keepSelf = weak_from_this().lock();
    try {
        for (size_t i = layers_.size(); i-- > 0;) {
            if (i >= layers_.size()) continue;
            GpuAnimationPtr p = layers_[i];
            p->calculateFrame();
            if (disposed_) return;
            // callback() has restarted all layers during calculateFrame(). With four layers and
            // the last end at index 2, i becomes 4 and the walk runs 3, 2, 1, 0, so all layers
            // take their first step in the same frame.
            if (restart_) {
                restart_ = false;
                i = layers_.size();
            }
        }
        if (cbEnterFrame) cbEnterFrame();
    } catch (...) {
        // The scheduler logs the failure and drops the entry; the movie must not stay "playing" without a step.
        auto failure = std::current_exception();
        stopAfterFailedStep();
        std::rethrow_exception(failure);
    }
}

void MultiLayerMc::stopAfterFailedStep() {
    if (disposed_) return;
    failed_ = true;  // ends the movie instead of looping it again
    try {
        for (size_t i = 0; i < layers_.size(); ++i) {
            GpuAnimationPtr p = layers_[i];
            // Each stop comes back through callback() and is counted. With failed_ set, the last
            // one takes the finishing branch even when loop is on, so the owner still gets its
            // finish call.
            if (p->isPlaying()) p->stop();
            if (disposed_) return;
        }
    } catch (...) {
        // The failure being reported is the step's.
    }
    failed_ = false;
    playing_ = false;
    step_.reset();
}

void MultiLayerMc::callback(const MessagePtr& msg) {
    if (!msg || msg->getId() != AnimationBase::EFFECT_EVENT_STOPED) return;
    ++endedCount_;
    if (auto ev = std::dynamic_pointer_cast<GpuAnimationEvent>(msg)) {
        GpuAnimation* p = ev->gpuAni();
        // Under keepOnEnd only the layers that last longest stay visible. With durations 10, 20
        // and 20 the first is hidden at its end and the other two remain.
        if (p && p->aniContent() && !(keepOnEnd && p->duration() >= longestDuration_)) p->aniContent()->setVisible(false);
    }
    if (endedCount_ < layers_.size()) return;
    auto keepSelf = weak_from_this().lock();
    if (loop && !removed_ && !failed_) {
        if (cbLoopFinished) {
            auto cb = cbLoopFinished;
            cb(this, paramLoopFinished, firstLoop_);
            // Taken off the stage by the listener, the movie has ended: no restart off the stage.
            if (disposed_ || removed_) return;
        }
        firstLoop_ = false;
        // The count is cleared before the restart, so an end raised during start() belongs to the
        // new pass.
        endedCount_ = 0;
        start(false);
        restart_ = true;
        return;
    }
    playing_ = false;
    // An end caused by leaving the stage is not reported to the owner.
    if (removed_) return;
    invokeFinishCb();
    if (disposed_ || removed_) return;
    if (autoRemove && parent()) {
        removeFromParent();
        if (disposeOnAutoRemove) dispose();
    }
}

void MultiLayerMc::invokeFinishCb() {
    // The copy stays valid when the listener calls dispose(), which clears the stored function.
    FinishFn cb = cbFinished();
    if (cb) cb(this, paramFinished);
}

void MultiLayerMc::onRemoved() {
    if (blockAddRemove) return;
    // Set before the layers are stopped: their stop events reach callback() at once, and without
    // the flag the last of them would loop the movie or report a finish.
    removed_ = true;
    for (size_t i = 0; i < layers_.size(); ++i) {
        GpuAnimationPtr p = layers_[i];
        if (p->isPlaying()) p->stop();
    }
    playing_ = false;
    step_.reset();
    // A movie off the stage never steps: a resume still pending from pauseForSometime is dropped with it.
    resumeLater_.reset();
}

void MultiLayerMc::pause() {
    if (!playing_) return;
    // Only the handle is dropped. The entry and the layers' own playing state stay, so resume()
    // continues from the same frame.
    step_.reset();
    playing_ = false;
}

void MultiLayerMc::resume() {
    // Off the stage there is nothing to resume; entering it again starts the movie afresh.
    if (playing_ || removed_) return;
    if (entry_) step_ = GlobalTimer::instance().addOwnedCallbackAgain(entry_);
    playing_ = true;
}

void MultiLayerMc::pauseForSometime(int32_t frame) {
    // A second call replaces the pending resume, so the delay counts anew from the latest call.
    resumeLater_.reset();
    pause();
    resumeLater_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &MultiLayerMc::resumeLater), frame);
}

void MultiLayerMc::dispose() {
    if (disposed_) return;
    // Set first, so a second call returns at once and the loops in frameStep() and start's callers
    // can see that the movie is gone.
    disposed_ = true;
    auto keepSelf = weak_from_this().lock();
    // The listeners go before removeFromParent(), so onRemoved() does not run and no stop events
    // are raised by it.
    removeEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &MultiLayerMc::onAdded));
    removeEventListener(gpu::Event::REMOVED_FROM_STAGE, gpu::Listener(this, &MultiLayerMc::onRemoved));
    removeFromParent();
    step_.reset();
    resumeLater_.reset();
    if (entry_) entry_->dispose();
    entry_.reset();
    // Emptying the member first leaves nothing for a loop over layers_ that is still running
    // further up the call stack.
    auto layers = std::move(layers_);
    layers_.clear();
    for (auto& p : layers) {
        if (p->isPlaying()) p->stop(false);
        // Sub-movies are disposed along with their parent, each disposing its own sub-movies in
        // turn.
        if (auto sub = std::dynamic_pointer_cast<MultiLayerMc>(p->aniContent())) sub->dispose();
        p->disposeWithoutContent();
    }
    playing_ = false;
    cbFinished(nullptr);
    paramFinished = amf::Null{};
    cbLoopFinished = nullptr;
    paramLoopFinished = amf::Null{};
    cbStarted = nullptr;
    gpu::Sprite::dispose();
}

}  // namespace vt
