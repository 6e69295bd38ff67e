/*
 * Answers the data model from the application frame and the model's own tables while no feature
 * has installed a fuller link. AppScreensLink passes sound, panel and frame-delay calls to the
 * frame's singletons. FeatureRulesLink reads the VIP and astrolabe tables itself but hands world
 * map questions on to ForestRulesLink.
 */
#include "model/user/ModelLinks.h"

#include "app/sound/SoundManager.h"
#include "app/ui/UIMain.h"
#include "core/events/GlobalTimer.h"
#include "model/tables/AstrolabeContainer.h"
#include "model/tables/VipContainer.h"

namespace vt {

void AppScreensLink::afterFrames(int32_t frames, std::function<void()> fn) {
    GlobalTimer::instance().runLater(frames, std::move(fn));
}

std::optional<std::string> AppScreensLink::curPanel() {
    // The existence test comes first, so model code running without a main UI gets none instead of
    // reaching for the instance.
    return UIMain::exists() ? UIMain::instance()->curPanel() : std::nullopt;
}

void AppScreensLink::playFile(const std::string& name) { SoundManager::instance().playFile(name); }

void AppScreensLink::changeMusicSystemSetting(bool on) { SoundManager::instance().changeMusicSystemSetting(on); }

void AppScreensLink::changeSoundSystemSetting(bool on) { SoundManager::instance().changeSoundSystemSetting(on); }

std::optional<int32_t> FeatureRulesLink::vipTotalCash(int32_t level) {
    auto p = VipContainer::instance()->readVipPrivilegeData(level);
    // A level without a record gives none, not 0, so a caller can tell it from a level that needs
    // no cash.
    return p ? std::optional<int32_t>(p->totalCash) : std::nullopt;
}

std::vector<std::string> FeatureRulesLink::readAllHeroSkill(const std::string& heroDataId) {
    return AstrolabeContainer::instance()->readAllHeroSkill(heroDataId);
}

// The link is looked up on each call and nothing is cached here; with no world map rules installed
// the answer is 0.
int32_t FeatureRulesLink::forestActionPointMax() { return ForestRulesLink::get().actionPointMax(); }
int32_t FeatureRulesLink::forestActionPointResumeTime() { return ForestRulesLink::get().actionPointResumeTime(); }
std::string FeatureRulesLink::forestResetTime() { return ForestRulesLink::get().resetTime(); }
int32_t FeatureRulesLink::forestActionPointBuyCount() { return ForestRulesLink::get().actionPointBuyCount(); }
std::vector<int32_t> FeatureRulesLink::forestShowAllCostCash() { return ForestRulesLink::get().showAllCostCash(); }
std::optional<std::pair<int32_t, int32_t>> FeatureRulesLink::forestAreaSize(const std::string& forestId) {
    return ForestRulesLink::get().areaSize(forestId);
}

}  // namespace vt
