/*
 * Maps a top-bar key to its icon name and makes a button from the pair. getBtn sets the key before
 * loading the icon; a key outside the switch, such as 109, still yields a button, with an empty
 * icon name.
 */
#include "features/home/ui/HomeBtnInfo.h"

#include "features/home/ui/HomeTopBtn.h"

namespace vt {

std::string HomeBtnInfo::iconOf(int32_t key) {
    switch (key) {
        case 101: return "top_mall_icon";
        case 102: return "top_bonus_icon";
        case 103: return "top_rank_icon";
        case 104: return "top_event_cion";
        case 105: return "top_login_icon";
        case 106: return "top_fighting_icon";
        case 107: return "singbonus_icon";
        case 108: return "top_friend_icon";
        case 110: return "top_thefirst_icon";
        default: return "";
    }
}

std::shared_ptr<HomeTopBtn> HomeBtnInfo::getBtn(GpuContentDisplayBase* content, int32_t key) {
    auto b = HomeTopBtn::create(content);
    b->key = key;
    b->initRes(iconOf(key));
    return b;
}

}  // namespace vt
