#pragma once
// The UI motion cache: the parsed description of every UI motion file (by file name, ".xml" included) and of
// every UI multi-layer movie (by folder name), filled once at start-up from the snapshot
// "ui_assets/UIXmlInfoManager.amf3" or by parsing the asset folders. Lookups hand out the shared descriptions.
#include <map>
#include <memory>
#include <string>

#include "core/data/XMLInfo.h"
#include "display/anim/InfoMultiLayerMc.h"
#include "platform/amf/Typed.h"

namespace vt {

class UIXmlInfoManager : public amf::Typed {
public:
    static constexpr const char* ALIAS = "ui.share.UIXmlInfoManager";
    static constexpr const char* SNAPSHOT = "ui_assets/UIXmlInfoManager.amf3";

    // The single cache; created empty on first use.
    static UIXmlInfoManager& instance();
    static void init(bool amf3Mode);

    XMLInfoPtr readCommonXmlInfo(const std::string& xmlFileName) const;
    InfoMultiLayerMcPtr readCommonInfoMulti(const std::string& name) const;

    std::map<std::string, XMLInfoPtr> mapCommonInfo;
    std::map<std::string, InfoMultiLayerMcPtr> mapCommonInfoMulti;

    void fields(amf::Fields& f) override;

    // Tests: forget the instance.
    static void resetForTests();

private:
    static std::shared_ptr<UIXmlInfoManager>& slot();
    void readFolders();
};

}  // namespace vt
