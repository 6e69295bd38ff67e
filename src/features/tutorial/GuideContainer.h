#pragma once
// The tutorial's design table, in the part the application frame and the shared screens read: the bubbles of
// each step, one function-open record per function type (its announcement and help page) and the entries of
// each quick hint. The first battle's stage (instData, monsters, scenes, triggers) belongs to the tutorial's
// battle and is not read here: those members of the file are dropped. Serialized as "vt.guide.GuideContainer";
// instance() is null until the table has been read.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/GuideUiData.h"
#include "core/base/ISingletonManager.h"
#include "features/tutorial/GuideData.h"
#include "features/tutorial/GuideFunctionData.h"
#include "features/tutorial/GuideQuickData.h"
#include "platform/amf/Fields.h"

namespace vt {

class GuideContainer : public amf::Typed, public ISingletonManager {
public:
    static constexpr const char* ALIAS = "vt.guide.GuideContainer";

    std::map<std::string, std::vector<std::shared_ptr<GuideData>>> mapGuideData;
    std::map<int32_t, std::shared_ptr<GuideFunctionData>> mapOpenData;
    std::map<std::string, std::vector<std::shared_ptr<GuideQuickData>>> mapQuickGuide;

    void fields(amf::Fields& f) override {
        f("mapGuideData", mapGuideData);
        f("mapOpenData", mapOpenData);
        f("mapQuickGuide", mapQuickGuide);
    }

    static std::shared_ptr<GuideContainer> instance();
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override;
    static void registerClassAliases();
    static void resetForTests();

    // --- lookups (each answers its empty result when the table or the record is missing)
    // A new bubble record from entry step - 1 of the step's list; null when there is no such entry.
    GuideUiDataPtr readGuideUiData(const std::string& guideId, int32_t step, bool isCircle = false) const;
    std::shared_ptr<GuideFunctionData> readGuideOpenFuntion(int32_t id) const;
    std::string readHelpRes(int32_t type) const;
    bool readHelpVisible(int32_t type) const;
    const std::vector<std::shared_ptr<GuideQuickData>>* readQuickGuideData(const std::string& guideId) const;

    // The same lookups on the shared table (false, "" or null while it has not been read).
    static std::string helpResOf(int32_t type);
    static bool helpVisibleOf(int32_t type);
};

}  // namespace vt
