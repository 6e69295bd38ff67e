#include "launcher/display/ShellUIAutoNumber.h"

#include "core/base/Utility.h"
#include "launcher/display/ShellTextureManager.h"
#include "platform/gpu/Image.h"
#include "platform/runtime/IntCut.h"

namespace vt {

namespace {
constexpr const char* kClass = "vt.updater.shell.core.ShellUIAutoNumber";
}

std::shared_ptr<ShellUIAutoNumber> ShellUIAutoNumber::create(ShellTextureMapPtr mapPanelToAtlas) {
    struct Made : ShellUIAutoNumber {};
    std::shared_ptr<ShellUIAutoNumber> n = std::make_shared<Made>();
    n->mapPanelToAtlas_ = std::move(mapPanelToAtlas);
    n->row_ = gpu::Sprite::create();
    n->addChild(n->row_);
    return n;
}

void ShellUIAutoNumber::setNumber(int32_t n) { draw(std::to_string(n), false); }
void ShellUIAutoNumber::setStr(const std::string& s) { draw(s, true); }

void ShellUIAutoNumber::draw(const std::string& s, bool asText) {
    row_->removeChildren(0, -1, true);
    if (!mapPanelToAtlas_) {
        Utility::debug(kClass, "传入的贴图容器为null");
        return;
    }
    const double signOverlap = runtime::cutToInt32(dis + 1);
    for (char ch : s) {
        std::string name = numRes_ + ch;
        double overlap = dis, y = 0;
        if (asText) {
            switch (ch) {
                case '.': name = numRes_ + "point"; overlap = signOverlap; break;
                case ':': name = numRes_ + "colon"; overlap = signOverlap; y = colonDis; break;
                case '-': name = numRes_ + "dash"; overlap = signOverlap; break;
                case '%': name = numRes_ + "pct"; overlap = signOverlap; break;
                case '+': name = numRes_ + "plus"; overlap = signOverlap; break;
                default: break;
            }
        }
        gpu::TexturePtr texture;
        if (auto it = mapPanelToAtlas_->find(name); it != mapPanelToAtlas_->end())
            texture = ShellTextureManager::instance().getTexture(it->second, name);
        if (!texture) {
            Utility::debug(kClass, "贴图中，没有用到的数字资源");
            return;
        }
        auto img = gpu::Image::create(texture);
        img->setName(name);
        if (color_)
            for (int v = 0; v < 4; ++v) img->setVertexColor(v, (*color_)[static_cast<size_t>(v)]);
        img->setX(row_->numChildren() == 0 ? 0 : row_->width() - overlap);
        img->setY(y);
        row_->addChild(img);
    }
}

}  // namespace vt
