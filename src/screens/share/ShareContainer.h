#pragma once
// The share design table: per share type ("FightRank", "HeroNew", ...) its text sets with placeholders and its
// picture addresses, and the options (the link posted with target 2, the heroes never shared as new).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/data/Data.h"
#include "core/data/DesignDataContainer.h"

namespace vt {

class ShareTexts : public amf::Typed {
public:
    std::optional<std::string> name, caption, description;
    void fields(amf::Fields& f) override {
        f("name", name);
        f("caption", caption);
        f("description", description);
    }
};

class ShareData : public DesignData {
public:
    std::optional<std::vector<std::shared_ptr<ShareTexts>>> texts;
    std::optional<std::vector<std::string>> pitcuteUrls;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("texts", texts);
        f("pitcuteUrls", pitcuteUrls);
    }
};

class ShareOptions : public amf::Typed {
public:
    std::string facebookShareLink;
    std::vector<std::string> ignoreNewHeroes;
    void fields(amf::Fields& f) override {
        f("facebookShareLink", facebookShareLink);
        f("ignoreNewHeroes", ignoreNewHeroes);
    }
};

class ShareContainer : public DesignDataContainer, public ISingletonManager {
public:
    std::shared_ptr<ShareOptions> options = std::make_shared<ShareOptions>();
    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("options", options);
    }

    // The shared table; empty until the file is read.
    static std::shared_ptr<ShareContainer> instance();
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override;
    // The record stored under exactly that type name; null when there is none.
    std::shared_ptr<ShareData> readShareData(const std::string& type) const;
    // The options, an empty record when the file had none.
    const ShareOptions& readOptions() const;

    // The serialization names of the four classes (the framework module registers them).
    static void registerClassAliases();
    static void resetForTests();
};

}  // namespace vt
