/*
 * Holds one replaceable link object per link type, which the model calls to reach other features.
 * Accessors hand out the current object and install swaps it; until then a default-constructed one
 * answers.
 */
#include "model/ModelLinks.h"

namespace vt {

namespace {
template <class T>
std::shared_ptr<T>& slot() {
    // Each T gets its own static, created on first use.
    static std::shared_ptr<T> s = std::make_shared<T>();
    return s;
}
template <class T>
void put(std::shared_ptr<T> l) {
    // A null link installs a fresh default, so the slot is never empty and the accessors can
    // dereference it unchecked.
    slot<T>() = l ? std::move(l) : std::make_shared<T>();
}
}  // namespace

// Fetch the link for each use: a later install can destroy the object this reference points to.
UserScreensLink& ModelLinks::screens() { return *slot<UserScreensLink>(); }
ReportsLink& ModelLinks::reports() { return *slot<ReportsLink>(); }
SocietyLink& ModelLinks::society() { return *slot<SocietyLink>(); }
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
