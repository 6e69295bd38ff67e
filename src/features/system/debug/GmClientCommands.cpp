/*
 * Carries out the console's client commands. Each handler splits the typed line again with
 * DefaultGmCommand::words, where word 0 is the command itself, and passes the remaining words to
 * the feature link, the sound manager or the share manager. Help and addreward instead send their
 * line to the server and do their work when the answer comes back. Missing words are mostly not
 * rejected here: they arrive as none, an empty string, 0 or false, depending on the helper that
 * reads them.
 */
#include "features/system/debug/GmClientCommands.h"

#include <algorithm>
#include <cctype>

#include "app/sound/SoundManager.h"
#include "core/base/Utility.h"
#include "features/system/debug/DebugFeatureLink.h"
#include "features/system/debug/DebugMessages.h"
#include "features/system/debug/DebugModule.h"
#include "model/user/User.h"
#include "model/wire/DRewardInfo.h"
#include "screens/share/ShareManager.h"

namespace vt {

namespace {
void debug(const std::string& text) { Utility::debug(std::string("vt::debug::GmCommand"), text); }
DebugFeatureLink& features() { return DebugFeatureLink::get(); }
using W = std::vector<std::string>;
// Gives an empty string for a missing word, so a subcommand can be compared without a length
// check. DefaultGmCommand::word differs: it keeps a missing word (none) apart from an empty one.
std::string at(const W& w, size_t i) { return i < w.size() ? w[i] : std::string(); }
}  // namespace

void ForestBossGmCommand::onGmCommand(const std::string& line) {
    features().forestBossStartFight(DefaultGmCommand::word(DefaultGmCommand::words(line), 1));
}
// The class macro declares this override for every command, so each one needs a definition even
// where an answer has nothing to do.
void ForestBossGmCommand::onServerResponse(const std::shared_ptr<SGmCommandResponse>&) {}

// "forest explore a1 3 4" gives area "a1", x 3 and y 4; "forest explore a1" gives x 0 and y 0. The
// fallback dereferences actionTips(), so this command's usage text must not become null.
void ForestGmCommand::onGmCommand(const std::string& line) {
    const W w = DefaultGmCommand::words(line);
    const std::string sub = at(w, 1);
    if (sub == "status") debug("\n==forest status==" + features().forestStatus());
    else if (sub == "enter") features().forestEnter(DefaultGmCommand::word(w, 2));
    else if (sub == "explore") features().forestExplore(DefaultGmCommand::word(w, 2), DefaultGmCommand::number(w, 3), DefaultGmCommand::number(w, 4));
    else if (sub == "boss") features().forestBossFight(DefaultGmCommand::word(w, 2));
    else if (sub == "buyAP") features().forestBuyActionPoint();
    else debug("unknow type, format:" + *actionTips());
}
void ForestGmCommand::onServerResponse(const std::shared_ptr<SGmCommandResponse>&) {}

void HelpGmCommand::onGmCommand(const std::string& line) { DefaultGmCommand::onGmCommand(line); }
// Replaces the default handling, so an answer to help does not refill the player record. The
// answer's content is not used; its arrival triggers the listing, which follows the map's sorted
// order and leaves out commands without usage text.
void HelpGmCommand::onServerResponse(const std::shared_ptr<SGmCommandResponse>&) {
    std::string text;
    for (const auto& [word, c] : DebugModule::instance()->gmCommands) {
        auto tips = c->actionTips();
        if (tips && !tips->empty()) text += " >> " + *tips + "\n";
    }
    debug(text);
}

// One word switches music and sound together. Only the exact lower-case "on" and "off" count;
// anything else prints the usage and changes nothing.
void SoundGmCommand::onGmCommand(const std::string& line) {
    const std::string sub = at(DefaultGmCommand::words(line), 1);
    if (sub == "on" || sub == "off") {
        const bool on = sub == "on";
        SoundManager::instance().changeMusicSystemSetting(on);
        SoundManager::instance().changeSoundSystemSetting(on);
        debug(on ? "sound, oh yes~" : "sound, oh no~");
        return;
    }
    debug("sound parameter error! format:" + *actionTips());
}
void SoundGmCommand::onServerResponse(const std::shared_ptr<SGmCommandResponse>&) {}

void HeroFragmentGmCommand::onGmCommand(const std::string& line) {
    features().exchangeHeroFragment(DefaultGmCommand::word(DefaultGmCommand::words(line), 1));
}
void HeroFragmentGmCommand::onServerResponse(const std::shared_ptr<SGmCommandResponse>&) {}

void ArenaGmCommand::onGmCommand(const std::string& line) {
    const W w = DefaultGmCommand::words(line);
    const std::string sub = at(w, 1);
    if (sub == "status") debug(features().arenaStatus());
    else if (sub == "fight") features().arenaFight(DefaultGmCommand::number(w, 2), DefaultGmCommand::flag(w, 3));
    else debug("error! format:" + *actionTips());
}
void ArenaGmCommand::onServerResponse(const std::shared_ptr<SGmCommandResponse>&) {}

void ArtifactBattleGmCommand::onGmCommand(const std::string& line) {
    const W w = DefaultGmCommand::words(line);
    const std::string sub = at(w, 1);
    // The entrance id comes before the difficulty: "artifactbattle fight e1 3" gives entrance "e1"
    // and difficulty 3.
    if (sub == "status") debug(features().artifactBattleStatus());
    else if (sub == "fight") features().artifactBattleFight(DefaultGmCommand::word(w, 2), DefaultGmCommand::number(w, 3));
    else debug("error! format:" + *actionTips());
}
void ArtifactBattleGmCommand::onServerResponse(const std::shared_ptr<SGmCommandResponse>&) {}

// An unknown or missing subcommand is ignored without a usage line, unlike in the arena and forest
// commands.
void MoneyTreeGmCommand::onGmCommand(const std::string& line) {
    const std::string sub = at(DefaultGmCommand::words(line), 1);
    if (sub == "init") features().moneyTreeInit();
    else if (sub == "play") features().moneyTreePlay();
}
void MoneyTreeGmCommand::onServerResponse(const std::shared_ptr<SGmCommandResponse>&) {}

void PurchaseGmCommand::onGmCommand(const std::string& line) {
    if (at(DefaultGmCommand::words(line), 1) == "buyEnergy") features().buyEnergy();
}
void PurchaseGmCommand::onServerResponse(const std::shared_ptr<SGmCommandResponse>&) {}

void AddRewardGmCommand::onGmCommand(const std::string& line) { DefaultGmCommand::onGmCommand(line); }
// Grants the rewards on the client from the server's list. Without a player, an answer or an array
// nothing happens.
void AddRewardGmCommand::onServerResponse(const std::shared_ptr<SGmCommandResponse>& r) {
    auto u = user();
    if (!u || !r || !r->info.isArray()) return;
    std::vector<DRewardInfoPtr> list;
    for (const auto& v : r->info.asArray()->dense)
        if (auto info = std::dynamic_pointer_cast<DRewardInfo>(v.isTyped() ? v.asTyped() : nullptr)) list.push_back(info);
    u->addRewardList(&list, std::string("GM_COMMAND"));
}

void GuideGmCommand::onGmCommand(const std::string& line) {
    const W w = DefaultGmCommand::words(line);
    // Without its word the command fails, and the console reports the failure as an error.
    if (w.size() < 2) throw std::runtime_error("guide: the switch word is missing");
    std::string lower = w[1];
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    // "onSave" reaches the feature as "onsave", while the debug line shows it as typed.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    features().changeGuideEnable(lower);
    debug("change guide to " + w[1]);
}
void GuideGmCommand::onServerResponse(const std::shared_ptr<SGmCommandResponse>&) {}

void ForceLoginCommand::onGmCommand(const std::string& line) {
    const W w = DefaultGmCommand::words(line);
    std::optional<std::pair<std::string, int32_t>> address;
    // The address exists only from the fifth word on: "forcelogin acc z1 r1" has four words and
    // passes none. With a host but no port, the port is 0.
    if (w.size() > 4) address = std::make_pair(at(w, 4), DefaultGmCommand::number(w, 5));
    features().forceLogin(at(w, 1), at(w, 2), at(w, 3), address);
    debug("done!");
}
void ForceLoginCommand::onServerResponse(const std::shared_ptr<SGmCommandResponse>&) {}

void ShareGmCommand::onGmCommand(const std::string& line) {
    constexpr int32_t FACEBOOK = 2;
    // Each share goes out only while the player's rank of its kind is above 0.
    switch (DefaultGmCommand::number(DefaultGmCommand::words(line), 1)) {
        case 1: ShareManager::instance().shareFightRank(FACEBOOK); break;
        case 2: ShareManager::instance().shareArenaRank(FACEBOOK); break;
        case 3: ShareManager::instance().shareArtifactBattleRank(FACEBOOK); break;
        default: break;
    }
}
void ShareGmCommand::onServerResponse(const std::shared_ptr<SGmCommandResponse>&) {}

// Being registered with an empty body still matters: commandOf picks this command, so the line is
// consumed here and not sent to the server.
void HeroRebornCommand::onGmCommand(const std::string&) {}
void HeroRebornCommand::onServerResponse(const std::shared_ptr<SGmCommandResponse>&) {}
void HeroResolveFragmentGmCommand::onGmCommand(const std::string&) {}
void HeroResolveFragmentGmCommand::onServerResponse(const std::shared_ptr<SGmCommandResponse>&) {}

}  // namespace vt
