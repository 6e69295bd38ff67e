#pragma once
// The hero design table: hero designs by id (the base map), the star and strengthen strategies they share,
// fragment and favour records, the attack/defence factor table and types, and the options. Read once from its
// file and then only read: every lookup answers none or its stated fallback for a missing record, strategy or
// entry and creates nothing. The one thing built afterwards is the quality cache (step to quality and quality
// to the step where it begins), made on the first quality lookup from the options' table.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "model/tables/HeroData.h"
#include "model/tables/HeroOptions.h"
#include "model/tables/HeroStrategyData.h"

namespace vt {

class HeroContainer : public DesignDataContainer, public ISingletonManager {
public:
    using AttDefTable = std::map<std::string, std::map<std::string, amf::Value>>;  // defence -> attack -> factor
    std::optional<AttDefTable> mapAttDef;
    std::optional<std::map<std::string, std::shared_ptr<HeroAttDefAttribute>>> mapAttDefAttribute;
    int32_t maxStrengthen = -1;  // highest listed step once the quality cache is built
    std::map<std::string, std::shared_ptr<HeroStrengthenStrategyData>> strengthenStrategys;
    std::map<std::string, std::shared_ptr<HeroStarStrategyData>> starStrategys;
    std::map<std::string, std::shared_ptr<HeroFragmentData>> fragments;
    std::shared_ptr<HeroOptions> options = std::make_shared<HeroOptions>();
    std::map<std::string, std::shared_ptr<HeroFavourData>> mapFavourAttribute;
    // The quality cache. Step to quality holds the steps where the quality changes (a step's quality is that of
    // the nearest entry at or below it), so a table listing a huge step costs no more than any other.
    std::map<int32_t, int32_t> cacheStrengthenQuality;
    std::map<int32_t, int32_t> cacheQualityStrengthen;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("mapAttDef", mapAttDef);
        f("mapAttDefAttribute", mapAttDefAttribute);
        f("maxStrengthen", maxStrengthen);
        f("strengthenStrategys", strengthenStrategys);
        f("starStrategys", starStrategys);
        f("fragments", fragments);
        f("options", options);
        f("mapFavourAttribute", mapFavourAttribute);
        f("cacheStrengthenQuality", cacheStrengthenQuality);
        f("cacheQualityStrengthen", cacheQualityStrengthen);
    }
    bool amfDynamic() const override { return true; }

    // Registers the table's thirteen record classes under "vt.hero." and their names.
    static void registerTypes();

    // The table read from its file, or an empty one kept from the first call.
    static std::shared_ptr<HeroContainer> instance() { return DesignInstance<HeroContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<HeroContainer>::take(inst); }

    // The design under the id with blanks trimmed.
    HeroDataPtr readHeroData(const std::string& id) const { return readDesignDataAs<HeroData>(id); }
    // Through the design's star (strengthen) strategy; the first missing link is logged in development mode.
    HeroStarDataPtr readHeroStarData(const std::string& heroId, int32_t star) const;
    HeroStrengthenDataPtr readHeroStrengthenData(const std::string& heroId, int32_t step) const;
    // The same for a design already at hand.
    HeroStarDataPtr readHeroStarData(const HeroData& hero, int32_t star) const;
    HeroStrengthenDataPtr readHeroStrengthenData(const HeroData& hero, int32_t step) const;
    // Exp that fills a hero level's bar; -1 when the level has no entry.
    int32_t readLevelExp(int32_t level) const;
    // The quality of a step (a step above the highest listed one counts as it; 0 below the first), and the
    // step at which a quality begins (0 when it is not listed).
    int32_t readQuality(int32_t step);
    int32_t readStrengthen(int32_t quality);
    std::shared_ptr<HeroFragmentData> readfragments(const std::string& heroId) const;
    // The star record's fragments; 0 (with a log line) when it is missing.
    int32_t readStarFragment(const std::string& heroId, int32_t star) const;
    // Damage factor of an attack type against a defence type; 1 when the table, the row or a numeric entry is
    // missing.
    double readAttDefParam(const std::string& attType, const std::string& defType) const;
    // The type's icon; empty when the table, the type or its icon is missing (or the icon is no file name).
    std::string readAttDefIcon(const std::string& typeId) const;
    // Points that fill a favour level's bar; -1 when the level has no entry.
    int32_t readFavourPoint(int32_t favourLevel) const;
    std::shared_ptr<HeroFavourData> readFavourAttribute(const std::string& heroId) const;
    int32_t readMaxFavourLevel() const { return options ? options->maxFavourLevel : 0; }

private:
    void buildQualityCache();
    bool qualityCacheBuilt_ = false;  // a file may carry maxStrengthen or a cache of its own: built here anyway
};

}  // namespace vt
