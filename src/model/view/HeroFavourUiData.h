#pragma once
// The favour view of one hero, as the favour screens draw it: the hero's view, whether the player owns a hero
// of that design, and the favour level with its bar.
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/cards/CardUiData.h"

namespace vt {

class HeroFavourUiData : public ListItemData {
public:
    std::shared_ptr<HeroUiData> hero;
    std::string favourDes;
    int32_t favourLevel = 0;
    int32_t favourCurNum = 0;
    int32_t favourMaxNum = 0;  // -1 when the level has no points entry
    bool isOpen = false;
};

}  // namespace vt
