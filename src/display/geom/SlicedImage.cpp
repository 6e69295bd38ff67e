/*
 * Builds a sprite from a list of named images, taken from the compact tree when there is one, else
 * from the XML element. Both ways end in place(), which finds the atlas key in the folder's map,
 * asks TextureManager for the texture and adds an image for it.
 */
#include "display/geom/SlicedImage.h"

#include <cstdlib>

#include "core/base/Utility.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/Image.h"
#include "platform/runtime/IntCut.h"

namespace vt {

namespace {
// A missing attribute and one that is not a number both count as 0.
double number(const std::optional<std::string>& s) { return s ? Utility::parseNumber(*s).value_or(0) : 0; }
}  // namespace

std::shared_ptr<SlicedImage> SlicedImage::create(const XmlNode& element, const TextureMapPtr& map,
                                                 const XMLInfoPtr& info, double scale) {
    // The constructor is protected, which make_shared() cannot call; this local subclass has a
    // public one.
    struct Made : SlicedImage {};
    std::shared_ptr<SlicedImage> s = std::make_shared<Made>();
    if (info) {
        auto images = info->readChildren("Image");
        // Children added later are drawn over earlier ones, so the list is walked backwards to put
        // its first image on top.
        for (auto it = images->rbegin(); it != images->rend(); ++it) {
            auto& img = *it;
            img->xml = XmlNode{};  // only the attributes are read from here on
            s->place(img->attribute("name").value_or(""), runtime::cutToInt32(number(img->attribute("x"))),
                     runtime::cutToInt32(number(img->attribute("y"))), map, scale);
        }
        return s;
    }
    // Without a source the caller still gets a sprite, just an empty one.
    if (!element) return s;
    std::vector<pugi::xml_node> images;
    for (auto n : element.node.children())
        if (XmlDocument::localName(n) == std::optional<std::string>("Image")) images.push_back(n);
    for (auto it = images.rbegin(); it != images.rend(); ++it)
        s->place(it->attribute("name").as_string(), it->attribute("x").as_double(), it->attribute("y").as_double(),
                 map, scale);
    return s;
}

void SlicedImage::place(const std::string& name, double x, double y, const TextureMapPtr& map, double scale) {
    std::string atlas;
    if (map)
        if (auto it = map->find(name); it != map->end()) atlas = it->second;
    auto t = TextureManager::instance().getTexture(atlas, name);
    // A texture that is not found is logged and left out; the other images are still placed.
    if (!t) {
        Utility::debug(this, "贴图资源为null，textureName: " + name + ", atlasName: " + atlas);
        return;
    }
    auto img = gpu::Image::create(t);
    img->setName(name);
    img->setX(x);
    img->setY(y);
    img->setScaleX(scale);
    img->setScaleY(scale);
    addChild(img);
}

}  // namespace vt
