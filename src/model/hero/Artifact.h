#pragma once
// A hero's artifact as the hero record holds it: the rolled attributes, the strengthen level and the runes in
// its holes. The hero's attribute rule adds its two tables: the rolls scaled by the strengthen level's bonus
// percent, and the sum of the inlaid runes' attributes. The artifact tables (names, strengthen bonuses) belong
// to the artifact feature, which installs them as ArtifactTables; until it does, an artifact has no name, no
// view and its rolls count unscaled.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/DynamicData.h"
#include "model/hero/AttributeSum.h"
#include "model/wire/DHeroInfo.h"

namespace vt {

using AttributeMap = std::map<int32_t, double>;
class Artifact;
class ArtifactUiData;

class ArtifactTables {
public:
    virtual ~ArtifactTables() = default;
    virtual bool hasArtifactData(const std::string& dataId) const = 0;
    virtual std::string artifactName(const std::string& dataId) const = 0;
    // The bonus fraction of a strengthen level; none when the table has no row for it.
    virtual std::optional<double> strengthenAddPercent(int32_t level) const = 0;
    // The view of a hero's artifact, and the not-yet-activated view of an artifact design (none when the design
    // has no record).
    virtual std::shared_ptr<ArtifactUiData> readArtifactUiData(const Artifact& artifact) const {
        (void)artifact;
        return nullptr;
    }
    virtual std::shared_ptr<ArtifactUiData> readArtifactDataUiData(const std::string& artifactId) const {
        (void)artifactId;
        return nullptr;
    }
};

class Artifact : public DynamicData {
public:
    struct Roll {
        int32_t type = 0;
        double value = 0;
    };
    int32_t strengthenLevel = 0;
    std::vector<Roll> initialAttributes;
    std::optional<std::vector<std::string>> runeList;
    std::vector<int32_t> runeHoleList;

    std::string name() const;
    // Attribute type to the sum of the rolls of that type, each times (1 + the level's bonus percent).
    AttributeMap artifactAttributes() const;
    // Attribute id to the sum of the inlaid runes' attributes; runes without a design record add nothing.
    AttributeMap runeAttributes() const;
    // Both of the above added into a sum.
    void addAttributesTo(AttributeSum& sum) const;

    static inline std::shared_ptr<const ArtifactTables> tables;
};
using ArtifactPtr = std::shared_ptr<Artifact>;

class ArtifactManager {
public:
    static ArtifactManager& instance();
    // A new artifact from the record; a design id the artifact tables lack is logged in development mode.
    ArtifactPtr createArtifact(const DArtifactInfo& info);
};

}  // namespace vt
