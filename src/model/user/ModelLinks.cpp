#include "model/user/ModelLinks.h"

#include "app/sound/SoundManager.h"
#include "app/ui/UIMain.h"
#include "core/events/GlobalTimer.h"
#include "model/tables/VipContainer.h"

namespace vt {

namespace {
// What the application frame itself offers: the current panel, sounds and the frame clock. The shared screens
// and the top bar come with the modules that install the full link.
class AppScreensLink : public UserScreensLink {
public:
    void afterFrames(int32_t frames, std::function<void()> fn) override {
        GlobalTimer::instance().runLater(frames, std::move(fn));
    }
    std::optional<std::string> curPanel() override {
        return UIMain::exists() ? UIMain::instance()->curPanel() : std::nullopt;
    }
    void playFile(const std::string& name) override { SoundManager::instance().playFile(name); }
    void changeMusicSystemSetting(bool on) override { SoundManager::instance().changeMusicSystemSetting(on); }
    void changeSoundSystemSetting(bool on) override { SoundManager::instance().changeSoundSystemSetting(on); }
};

template <class T>
std::shared_ptr<T> makeDefault() {
    if constexpr (std::is_same_v<T, UserScreensLink>) return std::make_shared<AppScreensLink>();
    else return std::make_shared<T>();
}
template <class T>
std::shared_ptr<T>& slot() {
    static std::shared_ptr<T> s = makeDefault<T>();
    return s;
}
template <class T>
void put(std::shared_ptr<T> l) {
    slot<T>() = l ? std::move(l) : makeDefault<T>();
}
}  // namespace

UserScreensLink& ModelLinks::screens() { return *slot<UserScreensLink>(); }
ReportsLink& ModelLinks::reports() { return *slot<ReportsLink>(); }
SocietyLink& ModelLinks::society() { return *slot<SocietyLink>(); }
std::optional<int32_t> FeatureRulesLink::vipTotalCash(int32_t level) {
    auto p = VipContainer::instance()->readVipPrivilegeData(level);
    return p ? std::optional<int32_t>(p->totalCash) : std::nullopt;
}

FeatureRulesLink& ModelLinks::rules() { return *slot<FeatureRulesLink>(); }
CampaignLink& ModelLinks::campaign() { return *slot<CampaignLink>(); }
void ModelLinks::install(std::shared_ptr<UserScreensLink> l) { put(std::move(l)); }
void ModelLinks::install(std::shared_ptr<ReportsLink> l) { put(std::move(l)); }
void ModelLinks::install(std::shared_ptr<SocietyLink> l) { put(std::move(l)); }
void ModelLinks::install(std::shared_ptr<FeatureRulesLink> l) { put(std::move(l)); }
void ModelLinks::install(std::shared_ptr<CampaignLink> l) { put(std::move(l)); }
void ModelLinks::resetForTests() {
    put<UserScreensLink>(nullptr);
    put<ReportsLink>(nullptr);
    put<SocietyLink>(nullptr);
    put<FeatureRulesLink>(nullptr);
    put<CampaignLink>(nullptr);
}

}  // namespace vt
