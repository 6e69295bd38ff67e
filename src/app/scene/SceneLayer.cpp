/*
 * Turns one layer node of a scene description into display objects. initFromXml hands the node to
 * processContainer, which asks processElement for each item and goes back into itself for nested
 * groups, so state clips inside groups register in the same stateMcs_. Atlas names, movie
 * descriptions and the texture map come from the owning stage, which must already have its
 * description set. forwardStateAni later works on the registered clips alone.
 */
#include "app/scene/SceneLayer.h"

#include <cmath>
#include <cstdlib>

#include "app/scene/SceneStage.h"
#include "core/base/Utility.h"
#include "display/anim/MultiLayerMc.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/Image.h"
#include "platform/runtime/IntCut.h"

namespace vt {

namespace {
std::string text(const XMLInfoPtr& n, const char* attr) { return n->attribute(attr).value_or(""); }

// Attribute values are texts; a missing or unreadable number reads as 0.
double number(const XMLInfoPtr& n, const char* attr) {
    // Trailing text is ignored and infinities are refused: "12px" reads as 12, "abc" and "inf" as
    // 0.
    auto v = n->attribute(attr);
    if (!v || v->empty()) return 0;
    char* end = nullptr;
    double d = std::strtod(v->c_str(), &end);
    return std::isfinite(d) ? d : 0;
}

// A whole number of the description (a depth or frame number), cut and held within 32 bits: a value beyond
// them would not convert.
int32_t whole(const XMLInfoPtr& n, const char* attr) { return runtime::cutToInt32(number(n, attr)); }

void dropXml(const XMLInfoPtr& n) { n->xml = XmlNode{}; }
}  // namespace

std::shared_ptr<SceneLayer> SceneLayer::create(SceneStage* stage) {
    return std::shared_ptr<SceneLayer>(new SceneLayer(stage));
}

void SceneLayer::setBlockAddRemove(bool flag) {
    for (auto& [name, clip] : stateMcs_) clip->setBlockAddRemove(flag);
}

void SceneLayer::initFromXml(const XMLInfoPtr& node) {
    if (!node) return;
    processContainer(*this, node);
    setName(text(node, "name"));
    // Missing numbers read as 0, not as the defaults in the header, so a node without transParam
    // gets 0. An isBg other than "true" makes the layer a foreground one.
    scaleParam = number(node, "scaleParam");
    transParam = number(node, "transParam");
    layerType = text(node, "isBg") == "true" ? LAYER_TYPE_BACKGROUND : LAYER_TYPE_FOREGROUND;
}

void SceneLayer::processContainer(gpu::Sprite& container, const XMLInfoPtr& node) {
    // Items by depth: a later item of the same depth replaces the earlier one; depth 0 ends on top.
    std::map<int64_t, gpu::DisplayObjectPtr> byDepth;
    auto elements = node->readChildren("Element");
    // "Layer" groups are read only when the node has no "Element" children; with both present the
    // groups are ignored.
    if (elements && !elements->empty()) {
        for (const auto& el : *elements) {
            auto obj = processElement(el);
            if (obj) byDepth[whole(el, "depth")] = obj;
            dropXml(el);
        }
    } else if (auto groups = node->readChildren("Layer")) {
        // No depth is read for groups: their position in the list stands in for it, and the first
        // group ends on top.
        int64_t index = 0;
        for (const auto& sub : *groups) {
            auto group = gpu::Sprite::create();
            group->setName(text(sub, "name"));
            processContainer(*group, sub);
            byDepth[index++] = group;
            dropXml(sub);
        }
    }
    // Items go in from the greatest depth down: depths 5, 0 and 2 are added as 5, 2, 0, and later
    // children draw over earlier ones.
    for (auto it = byDepth.rbegin(); it != byDepth.rend(); ++it) container.addChild(it->second);
}

// Both scales must be present in the node, since a missing one reads as 0 and leaves the object
// without size. Rotation is given in degrees and set in radians: 90 becomes about 1.571.
void SceneLayer::place(gpu::DisplayObject& obj, const XMLInfoPtr& node) {
    obj.setX(number(node, "x"));
    obj.setY(number(node, "y"));
    obj.setScaleX(number(node, "scaleX"));
    obj.setScaleY(number(node, "scaleY"));
    obj.setRotation(number(node, "rotation") * M_PI / 180);
}

gpu::DisplayObjectPtr SceneLayer::processElement(const XMLInfoPtr& element) {
    const std::string type = text(element, "type");
    const std::string itemName = text(element, "itemName");
    const std::string name = text(element, "name");
    gpu::DisplayObjectPtr obj;
    if (type == "bitmap") {
        std::string atlas = stage_ ? stage_->getAtlasName(itemName).value_or("") : std::string();
        auto tex = TextureManager::instance().getTexture(atlas, itemName);
        if (!tex) {
            Utility::debug(this, "贴图资源为null，textureName:" + itemName + ", atlasName:" + atlas);
            return nullptr;
        }
        obj = gpu::Image::create(tex);
    } else if (type == "movie clip") {
        const std::string kind = text(element, "aniType");
        if (kind == "tween") {
            auto info = stage_ && stage_->info() ? stage_->info()->readMcInfo(std::nullopt, itemName) : nullptr;
            if (!info) {
                Utility::debug(this, "找不到动画描述：" + itemName);
                return nullptr;
            }
            // A non-null info implies that stage_ and its description exist, so they are used
            // unchecked here.
            auto mc = MultiLayerMc::createFromXmlInfo(info, stage_->info()->textureMap());
            mc->loop = text(element, "loop") == "true";
            obj = mc;
        } else if (kind == "state") {
            obj = createStateMc(element);
            if (!obj) return nullptr;
        } else {
            Utility::debug(this, "无法识别的动画类型：" + kind);
            return nullptr;
        }
    } else if (type == "graphic") {
        auto group = gpu::Sprite::create();
        processContainer(*group, element);
        obj = group;
    } else {
        Utility::debug(this, "解析场景出错，无法处理的Element类型：" + type);
        return nullptr;
    }
    // For a state clip this replaces the item name given by createStateMc with the instance name.
    obj->setName(name);
    place(*obj, element);
    return obj;
}

StateMultiLayerMcPtr SceneLayer::createStateMc(const XMLInfoPtr& element) {
    const std::string clipName = text(element, "itemName");
    auto children = element->readChildren();
    if (!children || children->empty()) {
        Utility::debug(this, "状态动画没有子元件：" + clipName);
        return nullptr;
    }
    auto clip = StateMultiLayerMc::create();
    clip->setName(clipName);
    clip->instName = text(element, "name");
    for (const auto& child : *children) {
        if (!child->name) continue;  // text between the elements
        const std::string movie = text(child, "itemName");
        auto info = stage_ && stage_->info() ? stage_->info()->readMcInfo(clipName, movie) : nullptr;
        if (!info) {
            Utility::debug(this, "找不到动画描述：" + clipName + "/" + movie);
            continue;
        }
        auto mc = MultiLayerMc::createFromXmlInfo(info, stage_->info()->textureMap());
        mc->setName(text(child, "name"));
        mc->loop = text(child, "loop") == "true";
        place(*mc, child);
        clip->addMc(whole(child, "frame"), whole(child, "depth"), mc);
    }
    // Clips are found by instance name; a second clip with the same name in this layer takes over
    // the entry, and forwardStateAni then reaches only that one.
    stateMcs_[clip->instName] = clip;
    return clip;
}

void SceneLayer::forwardStateAni(const std::vector<std::string>& names, const StateFn& cb, bool filterByX,
                                 double lowestX, double highestX) {
    // Clips are collected first, with references of their own, so a change to stateMcs_ during
    // forwardState does not disturb the loop.
    std::vector<StateMultiLayerMcPtr> clips;
    if (!names.empty()) {
        for (const auto& n : names)
            if (auto it = stateMcs_.find(n); it != stateMcs_.end()) clips.push_back(it->second);
    } else {
        for (auto& [n, c] : stateMcs_) clips.push_back(c);
    }
    for (const auto& clip : clips) {
        auto* parent = clip->parent();
        if (!parent) {
            Utility::debug(this, "出现了一个游离的状态动画：" + clip->instName);
            continue;
        }
        gpu::Point at = parent->localToGlobal(gpu::Point(clip->x(), clip->y()));
        // Both bounds are included, and the clip's origin is tested, not its width: with 0 to
        // 1280, a clip at 1280 advances and one at 1281 does not.
        if (filterByX && (at.x < lowestX || at.x > highestX)) continue;
        clip->forwardState();
        clip->cbStateStabilized = cb;
    }
}

void SceneLayer::dispose() {
    removeFromParent();
    stateMcs_.clear();
    gpu::Sprite::dispose();
}

}  // namespace vt
