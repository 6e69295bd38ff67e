#pragma once
// What the battle dialogue panel loads, as small plain atlases: its common pictures (under the zh-CN UI folder)
// and the busts "herodefault" and "hero001".
#include <string>
#include <vector>

#include "support/AtlasFiles.h"

namespace vt::test {

inline void writeDialogArt(const std::string& install) {
    std::vector<AtlasRegion> r = {{"Dummy", 4, 4, 0}, {"white_grid9", 4, 4}, {"scroll_arrow_bottom", 8, 8},
                                  {"btn_skip_icon", 8, 8}};
    for (const char* p : {"button_graphical_common_grid9_0", "button_graphical_highlight_grid9_0",
                          "button_graphical_disabled_grid9_0"})
        for (int i = 1; i <= 9; ++i) r.push_back({p + std::to_string(i), 4, 4});
    writeAtlasFolder(install, "ui_assets/zh-CN/commonRes", "common.png", r);
    for (const char* bust : {"herodefault.png", "hero001.png"})
        writeAtlasFolder(install, "art_assets/bust", bust, {{"p", 40, 60}});
}

}  // namespace vt::test
