#pragma once
// A screen that draws from its own folder and the common atlas (buttons, cards, digits, the top bar's icons):
// once the folder is in, the content's map holds both, the folder's names winning, then those of `more`.
#include <initializer_list>
#include <memory>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/texture/UICommonTextureManager.h"

namespace vt {

inline void mergeCommonAtlas(GpuContentDisplayBase& content, std::initializer_list<TextureMapPtr> more = {}) {
    auto merged = std::make_shared<TextureMap>();
    if (auto common = UICommonTextureManager::instance().mapPtr()) *merged = *common;
    if (content.mapPanelToAtlas())
        for (const auto& [k, v] : *content.mapPanelToAtlas()) (*merged)[k] = v;
    for (const auto& m : more)
        if (m)
            for (const auto& [k, v] : *m) (*merged)[k] = v;
    content.setMapPanelToAtlas(merged);
}

}  // namespace vt
