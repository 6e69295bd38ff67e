/*
 * Resolves texture names to images through a map from texture name to atlas, and turns quality
 * numbers into words, colour sets and markup names. The content versions fetch the content's own
 * map and hand over to the atlas versions, so both share one lookup path and one null rule. Sliced
 * grids use that lookup once per numbered piece before they are sized. The quality methods share
 * one range check and two tables indexed by the quality itself.
 */
#include "display/panel/UIUtil.h"

#include "display/base/DisplayHost.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/texture/TextureManager.h"

namespace vt {

namespace {
// Indexed directly by the quality, so the order here and in kQualityFlags must match, and both
// need an entry for every number valid() lets through.
constexpr const char* kQualityKeys[] = {"UI_QUALITY_TYPE_WHITE",  "UI_QUALITY_TYPE_GREEN",
                                        "UI_QUALITY_TYPE_BLUE",   "UI_QUALITY_TYPE_PURPLE",
                                        "UI_QUALITY_TYPE_ORANGE", "UI_QUALITY_TYPE_RED"};
// These names serve two readers: getColor() looks them up in ColorUtil::byName(), and the bitmap
// text accepts them as tags through UITextLayout::colorTable(). A name changed here must change in
// both places.
constexpr const char* kQualityFlags[] = {"qualityWhite",  "qualityGreen",  "qualityBlue",
                                         "qualityPurple", "qualityOrange", "qualityRed"};
bool valid(int32_t q) { return q >= 0 && q <= 5; }

// Pieces are numbered from 1: prefix "box" with n = 3 asks for box1, box2 and box3. A piece
// without a texture stays in the list as null, so piece i is found at index i - 1 whichever others
// are missing.
std::vector<gpu::ImagePtr> slicePieces(const TextureMapPtr& map, const std::string& prefix, int n) {
    std::vector<gpu::ImagePtr> out;
    for (int i = 1; i <= n; ++i) out.push_back(UIUtil::getAtlasImage(map, prefix + std::to_string(i)));
    return out;
}
}  // namespace

std::shared_ptr<UI2DTextField> UIUtil::getTextField2D(double w, double h, double fontSize, const std::string& align,
                                                      bool password, uint32_t color) {
    auto f = std::make_shared<UI2DTextField>();
    f->setHeight(h);
    f->setWidth(w);
    f->setDisplayAsPassword(password);
    f->setType(overlay::TextField::INPUT);
    overlay::TextFormat fmt;
    fmt.size = fontSize;
    fmt.color = color;
    fmt.align = align;
    f->setDefaultTextFormat(fmt);
    return f;
}

gpu::ImagePtr UIUtil::getImage(const GpuContentDisplayBase* content, const std::string& name) {
    return content ? getAtlasImage(content->mapPanelToAtlas(), name) : nullptr;
}

gpu::ImagePtr UIUtil::getAtlasImage(const TextureMapPtr& map, const std::string& name) {
    if (!map) return nullptr;
    auto it = map->find(name);
    if (it == map->end()) return nullptr;
    // The map only says which atlas holds the name; the texture manager may still have no texture
    // for that pair, hence the second null test.
    auto t = TextureManager::instance().getTexture(it->second, name);
    return t ? gpu::Image::create(t) : nullptr;
}

std::shared_ptr<UIGrid9Manager> UIUtil::getUIGrid9(const GpuContentDisplayBase* content, const std::string& prefix,
                                                   int32_t w, int32_t h) {
    return content ? getAtlasUIGrid9(content->mapPanelToAtlas(), prefix, w, h) : nullptr;
}

std::shared_ptr<UIGrid9Manager> UIUtil::getAtlasUIGrid9(const TextureMapPtr& map, const std::string& prefix,
                                                        int32_t w, int32_t h) {
    if (!map || prefix.empty()) return nullptr;
    // Missing slices do not make the result null; the grid is built from whatever slicePieces()
    // returns, nulls included.
    auto g = std::make_shared<UIGrid9Manager>(slicePieces(map, prefix, 9));
    g->setSize(w, h);
    return g;
}

std::shared_ptr<UIGrid3Manager> UIUtil::getUIGrid3(const GpuContentDisplayBase* content, const std::string& prefix,
                                                   int32_t w, int32_t h, bool horizontal) {
    return content ? getAtlasUIGrid3(content->mapPanelToAtlas(), prefix, w, h, horizontal) : nullptr;
}

std::shared_ptr<UIGrid3Manager> UIUtil::getAtlasUIGrid3(const TextureMapPtr& map, const std::string& prefix,
                                                        int32_t w, int32_t h, bool horizontal) {
    if (!map || prefix.empty()) return nullptr;
    auto g = std::make_shared<UIGrid3Manager>(slicePieces(map, prefix, 3), horizontal);
    g->setSize(w, h);
    return g;
}

std::string UIUtil::getQualityTxt(int32_t quality) {
    if (!valid(quality)) return "";
    return DisplayHost::get().text(kQualityKeys[quality]);
}

std::optional<ColorSet> UIUtil::getColor(int32_t quality) {
    if (!valid(quality)) return std::nullopt;
    return ColorUtil::byName(kQualityFlags[quality]);
}

std::string UIUtil::getColorFlag(int32_t quality) {
    if (!valid(quality)) return "";
    return kQualityFlags[quality];
}

}  // namespace vt
