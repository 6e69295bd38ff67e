/*
 * Keeps one world-map boss from the server's records and derives its view data from them. The
 * stage table supplies the boss monsters and their maximum hit points, while the record supplies
 * the current ones and the damage of each player. Shares, ranks and reward roles are worked out on
 * each call from the damages map and the viewer's id, so nothing derived is stored and a new
 * record shows at once in the next view.
 */
#include "features/worldmap/ForestBoss.h"

#include <algorithm>
#include <cmath>

#include "app/base/Constant.h"
#include "battle/flow/stage/Monster.h"
#include "features/worldmap/ForestContainer.h"

namespace vt {

namespace {

// Halves upward, as the views round hit points.
double roundHp(double v) { return std::floor(v + 0.5); }

}  // namespace

std::optional<double> forestHpOf(const amf::Value& v) {
    // A value that is no number leaves its monster out of the map, and the monster then counts as
    // unhurt.
    if (!v.isNumber()) return std::nullopt;
    return v.toNumber();
}

void ForestBossDamage::initByMsg(const DForestBossDamageInfo& info) {
    userId = info.userId;
    name = info.name;
    userIcon = info.userIcon;
    damage = info.damage;
}

void ForestBoss::initByMsg(const DForestBossInfo& info) {
    id = info.id;
    ownerId = info.ownerId;
    ownerLevel = info.ownerLevel;
    ownerName = info.ownerName;
    forestId = info.forestId;
    instanceId = info.instanceId;
    createTime = info.createTime;
    // Hit points are replaced as a whole, unlike the damage entries below, which are merged.
    monsterHps.clear();
    for (const auto& [key, v] : info.monsterHps)
        if (auto hp = forestHpOf(v)) monsterHps[key] = *hp;
    killTime = info.killTime;
    killerId = info.killerId;
    killerName = info.killerName;
    bonusStatus = info.bonusStatus;
    isGuildHelped = info.isGuildHelped;
    for (const auto& d : info.damageList) {
        if (!d) continue;
        ForestBossDamage entry;
        entry.initByMsg(*d);
        damages[d->userId] = entry;
    }
}

// Times are in milliseconds and the table's options in seconds, so an escape time of 7200 becomes
// 7200000. Without options both windows are 0, and the boss times out as soon as the clock passes
// its start or kill time.
bool ForestBoss::timeout(double now) const {
    const auto& options = ForestContainer::instance()->options;
    const double escape = options ? double(options->bossEscapeTime) * 1000 : 0;
    const double claim = options ? double(options->bossRewardReceiveTime) * 1000 : 0;
    return win() ? now - killTime > claim : now - createTime > escape;
}

std::vector<std::shared_ptr<Monster>> ForestBoss::readMonsterBosses() const {
    std::vector<std::shared_ptr<Monster>> out;
    auto stage = ForestContainer::instance()->readForestInstanceData(instanceId);
    if (!stage) return out;
    for (const auto& [key, design] : stage->readAllMonsters()) {
        if (!design || !design->isBoss) continue;
        auto m = design->createMonster();
        if (!m) continue;
        // A monster the record does not name has its full hit points.
        auto it = monsterHps.find(key);
        m->writeAttribute(Constant::PROP_HP_INIT,
                          it != monsterHps.end() ? it->second : m->readTotalAttribute(Constant::PROP_HP_MAX));
        out.push_back(m);
    }
    return out;
}

// Sums the maximum hit points, not the current ones, so damage shares keep the same base
// throughout the fight.
double ForestBoss::readBossTotalHp() const {
    double sum = 0;
    for (const auto& m : readMonsterBosses()) sum += m->readTotalAttribute(Constant::PROP_HP_MAX);
    return sum;
}

std::optional<std::string> ForestBoss::readDamageTopHelperId() const {
    // Starting at 0 with a strict comparison keeps out players without damage. The map is ordered
    // by user id, so on a tie the smaller id wins.
    double best = 0;
    std::optional<std::string> top;
    for (const auto& [uid, d] : damages)
        if (d.damage > best) {
            best = d.damage;
            top = uid;
        }
    return top;
}

double ForestBoss::myDamage(const std::string& viewerId) const {
    auto it = damages.find(viewerId);
    return it == damages.end() ? 0 : it->second.damage;
}

// With damages 500, 300, 300 and 100 the ranks are 1, 2, 2 and 4. A viewer without an entry counts
// as 0 and ranks behind everyone who did damage.
int32_t ForestBoss::rankOf(const std::string& viewerId) const {
    const double mine = myDamage(viewerId);
    int32_t rank = 1;
    for (const auto& [uid, d] : damages)
        if (d.damage > mine) ++rank;
    return rank;
}

ForestBossUiDataPtr ForestBoss::readUiData(const std::string& viewerId) const {
    auto ui = std::make_shared<ForestBossUiData>();
    auto table = ForestContainer::instance();
    ui->id = id;
    ui->finder = ownerName;
    // The moment the boss escapes, in milliseconds, not the time left.
    ui->lastTime = createTime + double(table->options ? table->options->bossEscapeTime : 0) * 1000;
    for (const auto& m : readMonsterBosses()) {
        // The first boss monster stands for the whole group, while hit points are summed over all
        // of them.
        if (!ui->boss) ui->boss = m->readUiData();
        // Each monster is rounded before adding, so two with 10.5 give 22, not 21.
        ui->curHp += roundHp(m->readAttribute(Constant::PROP_HP_INIT));
        ui->maxHp += roundHp(m->readTotalAttribute(Constant::PROP_HP_MAX));
    }
    // A fraction, not a percentage: 250 of 1000 gives 0.25. The check avoids dividing by zero when
    // the stage has no boss monsters.
    ui->damage = ui->maxHp > 0 ? myDamage(viewerId) / ui->maxHp : 0;
    ui->isFinder = ownerId == viewerId;
    ui->rank = rankOf(viewerId);
    auto area = table->readForestData(forestId);
    // Without table data the view still goes out with its hit points, damage and rank, just
    // without costs or rewards.
    if (!area) return ui;
    ui->needActionPoint = area->bossActionPoint;
    auto design = area->readBossData(ownerLevel, instanceId);
    if (!design) return ui;
    if (auto set = table->readForestRewardData(design->discoverRewardId))
        ui->findeBonseAry = set->readRewardUiDataList(2, ui->isFinder);
    if (auto set = table->readForestRewardData(design->attenderRewardId))
        ui->takePartInBonuse = set->readFirstRewardUiData(damages.count(viewerId) > 0);
    // Without any damage there is no top helper, and an empty optional equals no id.
    if (auto set = table->readForestRewardData(design->damageToperRewardId))
        ui->helpBonuse = set->readFirstRewardUiData(readDamageTopHelperId() == viewerId);
    return ui;
}

ForestBossBonusUiDataPtr ForestBoss::readBossBonusUiData(const std::string& viewerId) const {
    auto ui = std::make_shared<ForestBossBonusUiData>();
    auto table = ForestContainer::instance();
    ui->id = id;
    ui->finder = ownerName;
    double total = 0;
    for (const auto& m : readMonsterBosses()) {
        if (!ui->boss) ui->boss = m->readUiData();
        total += roundHp(m->readTotalAttribute(Constant::PROP_HP_MAX));
    }
    ui->damage = total > 0 ? myDamage(viewerId) / total : 0;
    ui->rank = rankOf(viewerId);
    auto area = table->readForestData(forestId);
    auto design = area ? area->readBossData(ownerLevel, instanceId) : nullptr;
    if (!design) return ui;
    // The roles add up: a finder who also did the most damage gets all three sets.
    std::vector<std::string> sets;
    if (ownerId == viewerId) sets.push_back(design->discoverRewardId);
    if (damages.count(viewerId)) sets.push_back(design->attenderRewardId);
    if (readDamageTopHelperId() == viewerId) sets.push_back(design->damageToperRewardId);
    std::vector<RewardDataPtr> rewards;
    for (const auto& setId : sets) {
        auto set = table->readForestRewardData(setId);
        if (!set) continue;
        // A fixed drop list is given whole; otherwise only the first entry of the random list is
        // taken.
        if (set->dropList && !set->dropList->empty()) {
            for (const auto& r : *set->dropList)
                if (r) rewards.push_back(r);
        } else if (auto drops = set->randomDropList(); !drops.empty()) {
            rewards.push_back(drops.front());
        }
    }
    for (const auto& r : rewards)
        if (auto v = r->readUiData()) ui->bonuseAry.push_back(v);
    return ui;
}

std::vector<ForestBossDamageUiDataPtr> ForestBoss::readDamageList() const {
    std::vector<ForestBossDamageUiDataPtr> out;
    const double total = readBossTotalHp();
    for (const auto& [uid, d] : damages) {
        auto row = std::make_shared<ForestBossDamageUiData>();
        row->nickName = d.name;
        // Both fields take the raw icon id here; the module's showDamage() swaps in the hero's
        // pictures where it finds a hero of that id.
        row->smallResID = d.userIcon;
        row->commonResID = d.userIcon;
        row->damagePct = total > 0 ? d.damage / total : 0;
        out.push_back(row);
    }
    // Rows come in order of user id, and the stable sort keeps that order among equal shares.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->damagePct > b->damagePct; });
    return out;
}

}  // namespace vt
