#pragma once
// The fifteen client commands of the GM console, each registered under its first word with its usage text.
// Most drive a feature the way its screen would (through DebugFeatureLink); "help" and "addreward" go to the
// server and act on its answer; "heroreborn" and "heroresolve" take no action.
#include <memory>
#include <optional>
#include <string>

#include "features/system/debug/GmCommand.h"

namespace vt {

#define VT_GM_COMMAND(Name, Base, word, tips)                                              \
    class Name : public GmClientCommand, public Base {                                     \
    public:                                                                                \
        std::string actionType() const override { return word; }                           \
        std::optional<std::string> actionTips() const override { return tips; }            \
        void onGmCommand(const std::string& line) override;                                \
        void onServerResponse(const std::shared_ptr<SGmCommandResponse>& r) override;      \
    };

// A command that acts on the client only.
class ClientOnlyGmCommand : public virtual GmCommand {};

VT_GM_COMMAND(ForestBossGmCommand, ClientOnlyGmCommand, "forestboss", std::string("forestboss bossId"))
VT_GM_COMMAND(ForestGmCommand, ClientOnlyGmCommand, "forest", std::string("forest [status | explore forestId x y | boss bossId | buyAP]"))
VT_GM_COMMAND(HelpGmCommand, DefaultGmCommand, "help", std::nullopt)
VT_GM_COMMAND(SoundGmCommand, ClientOnlyGmCommand, "sound", std::string("sound [on|off]"))
VT_GM_COMMAND(HeroFragmentGmCommand, ClientOnlyGmCommand, "herofragment", std::string("herofragment heroDataId"))
VT_GM_COMMAND(ArenaGmCommand, ClientOnlyGmCommand, "arena", std::string("arena {rivalIndex useCash}|{status}"))
VT_GM_COMMAND(ArtifactBattleGmCommand, ClientOnlyGmCommand, "artifactbattle", std::string("artifactbattle {fight difficulty}|{status}"))
VT_GM_COMMAND(MoneyTreeGmCommand, ClientOnlyGmCommand, "moneyTree", std::string("moneyTree init|play"))
VT_GM_COMMAND(PurchaseGmCommand, ClientOnlyGmCommand, "energy", std::string("energy buyEnergy"))
VT_GM_COMMAND(AddRewardGmCommand, DefaultGmCommand, "addreward", std::nullopt)
VT_GM_COMMAND(GuideGmCommand, ClientOnlyGmCommand, "guide", std::string("guide [on|off|auto|onSave|offSave]"))
VT_GM_COMMAND(ForceLoginCommand, ClientOnlyGmCommand, "forcelogin", std::string("forcelogin accountId zoneId routeId [ip port]"))
VT_GM_COMMAND(ShareGmCommand, ClientOnlyGmCommand, "share", std::string("share parameter..."))
VT_GM_COMMAND(HeroRebornCommand, ClientOnlyGmCommand, "heroreborn", std::string("heroreborn heroDataId"))
VT_GM_COMMAND(HeroResolveFragmentGmCommand, ClientOnlyGmCommand, "heroresolve", std::string("heroresolvefragment heroDataId"))

#undef VT_GM_COMMAND

}  // namespace vt
