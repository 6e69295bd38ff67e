#pragma once
// A screen's top bar as the program gives it, built from a folder without art, so that its buttons and boxes
// exist and a test can see where the screen's own objects stand beside them.
#include <memory>

#include "display/core/TextureFolderLoad.h"
#include "screens/top/PanelTop.h"
#include "screens/top/TopContent.h"

namespace vt::test {

// Gives the panel a new top bar, kept alive by `bar`, and builds it.
template <class Panel>
PanelTop* giveBuiltTopBar(Panel& panel, std::shared_ptr<PanelTop>& bar) {
    bar = std::make_shared<PanelTop>();
    panel.addTop(bar.get(), true);
    bar->topContent()->setMapPanelToAtlas(std::make_shared<TextureMap>());
    bar->topContent()->build();
    return bar.get();
}

}  // namespace vt::test
