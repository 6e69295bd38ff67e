/*
 * Sets the visibility of the home buttons and their tips through GuideFeatureLink, and does
 * nothing while there is no home. openHomeBtn ends with refreshTips, so the tips are worked out
 * after the buttons.
 */
#include "features/tutorial/GuideChildModule.h"

#include <vector>

#include "features/tutorial/GuideFeatureLink.h"
#include "model/tables/ProjectSettingContainer.h"

namespace vt {

void GuideChildModule::openHomeBtn() {
    auto& link = GuideFeatureLink::get();
    if (!link.hasHome()) return;
    for (int32_t key : {3, 4, 5, 6, 7, 101, 102, 103, 104, 107, 108, 201, 202, 204, 205, 206, 207, 208, 210, 211})
        link.setBtnVisible(key, true);
    link.setBtnVisible(105, !link.carnivalViewClosed());
    // The fighting-rank button and the activity dungeons are closed whether or not the tutorial runs.
    link.setBtnVisible(106, false);
    link.setBtnVisible(203, false);
    // Either a state of 2 or the project's disable setting is enough to hide this button.
    link.setBtnVisible(110, link.firstTopUpState() != 2 && !ProjectSettingContainer::instance()->topUpFirstDisable);
    link.refreshBtn();
    refreshTips();
}

void GuideChildModule::refreshTips() {
    auto& link = GuideFeatureLink::get();
    if (!link.hasHome()) return;
    for (int32_t key : {2, 102, 104, 107, 105, 4, 5, 3, 101, 7, 211}) link.setTipsVisible(key, link.featureTips(key));
    // Key 6 is forced off without asking featureTips.
    link.setTipsVisible(6, false);
    link.refreshBtnTips();
}

}  // namespace vt
