#pragma once
// The task screen draws from its own folder and the common textures: once the folder is in, the
// content's map holds both, the folder's names winning.
#include <memory>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/texture/UICommonTextureManager.h"

namespace vt {

inline void mergeCommonAtlas(GpuContentDisplayBase& content) {
    auto merged = std::make_shared<TextureMap>();
    if (auto common = UICommonTextureManager::instance().mapPtr()) *merged = *common;
    if (content.mapPanelToAtlas())
        for (const auto& [k, v] : *content.mapPanelToAtlas()) (*merged)[k] = v;
    content.setMapPanelToAtlas(merged);
}

}  // namespace vt
