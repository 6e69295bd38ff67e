#pragma once
// One line of story dialogue.
#include <memory>
#include <optional>
#include <string>

namespace vt {

struct BattleDialogUiData {
    static constexpr const char* BLANK = "heroblank";  // the blank portrait: the text takes its room

    std::optional<std::string> commonResID;  // the speaker's bust
    std::string name;
    std::string str;
    bool isEnemy = false;    // the right-hand box, mirrored portrait, blue band
    bool isNextStr = false;  // more lines follow: the arrow shows

    // Two lines have the same speaker when both portrait and name are equal.
    bool sameSpeaker(const BattleDialogUiData& o) const { return commonResID == o.commonResID && name == o.name; }
};

using BattleDialogUiDataPtr = std::shared_ptr<BattleDialogUiData>;

}  // namespace vt
