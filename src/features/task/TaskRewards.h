#pragma once
// What the task and carnival controllers do alike with rewards: the views of design rewards (entries without a
// view left out) and the shared get-bonus screen on the top layer with the views of granted rewards.
#include <memory>
#include <optional>
#include <vector>

#include "app/ui/UIMain.h"
#include "model/tables/RewardData.h"
#include "model/wire/DRewardInfo.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

inline std::vector<RewardUiDataPtr> designRewardViews(const std::optional<std::vector<RewardDataPtr>>& list) {
    std::vector<RewardUiDataPtr> out;
    if (list)
        for (const auto& r : *list)
            if (r && r->type != 0)
                if (auto v = r->readUiData()) out.push_back(v);
    return out;
}

inline std::vector<RewardUiDataPtr> grantedRewardViews(const std::vector<DRewardInfoPtr>& list) {
    std::vector<RewardUiDataPtr> out;
    for (const auto& r : list)
        if (r)
            if (auto v = r->readUiData()) out.push_back(v);
    return out;
}

// `fade`: the top layer's fade-in.
inline void showGetBonus(const std::vector<RewardUiDataPtr>& views, bool fade = true) {
    auto root = UIMain::instance();
    root->showTop(PanelCommonGetBonus::ID, fade);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(views);
}

}  // namespace vt
