/*
 * Keeps one combo cut-in in a static slot and fills three containers that its clip moves. init()
 * builds the layers and createNormalLayer() ties the containers to them by layer name.
 * addHeroPortrait() and addSkillName() then replace what the containers hold, through fillSlot(),
 * so the same layers serve one caster after another.
 */
#include "battle/view/animation/AniLeaderSkillCombined.h"

#include "battle/view/FightXmlInfoManager.h"
#include "core/base/Utility.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/Image.h"

namespace vt {

namespace {
std::shared_ptr<AniLeaderSkillCombined>& slot() {
    static std::shared_ptr<AniLeaderSkillCombined> s;
    return s;
}

const std::map<std::string, gpu::Point>& offsets() {
    static const std::map<std::string, gpu::Point> t = {
        {"hero001", {-318, -300}}, {"hero005", {-438, -314}}, {"hero006", {-368, -321}}, {"hero007", {-518, -308}},
        {"hero008", {-277, -300}}, {"hero009", {-253, -308}}, {"hero010", {-261, -270}}, {"hero011", {-600, -299}},
        {"hero012", {-397, -317}}, {"hero013", {-356, -304}}, {"hero014", {-371, -302}}, {"hero015", {-182, -325}},
        {"hero016", {-376, -311}}, {"hero017", {-276, -305}}, {"hero018", {-317, -279}}, {"hero028", {-228, -305}},
        {"hero029", {-377, -304}}, {"hero030", {-225, -298}}, {"hero031", {-313, -303}}, {"hero032", {-303, -300}},
        {"hero033", {-258, -254}}, {"hero034", {-274, -317}}, {"hero035", {-156, -304}}, {"hero036", {-339, -278}},
        {"hero040", {-320, -308}}, {"hero041", {-197, -287}},
    };
    return t;
}

// A second picture of the same texture for the second slot (a display object has one parent).
gpu::DisplayObjectPtr copyOf(const gpu::DisplayObjectPtr& p) {
    // Only an Image can be copied; for another kind of object the result is null and the second
    // slot stays empty.
    if (auto* img = dynamic_cast<gpu::Image*>(p.get())) return gpu::Image::create(img->texture());
    return nullptr;
}
}  // namespace

const std::shared_ptr<AniLeaderSkillCombined>& AniLeaderSkillCombined::instance() {
    if (!slot()) slot() = std::shared_ptr<AniLeaderSkillCombined>(new AniLeaderSkillCombined());
    return slot();
}

void AniLeaderSkillCombined::init(const TextureMapPtr& mapCommonRes) {
    // dispose() clears the slot, so instance() below supplies a fresh object instead of one that
    // already has layers.
    if (slot() && !slot()->layers().empty()) slot()->dispose();
    createFromXmlInfo(FightXmlInfoManager::instance()->readCommonInfoMulti("leader_skill_combined"), mapCommonRes,
                      instance());
}

gpu::Point AniLeaderSkillCombined::portraitOffset(const std::string& resId) {
    auto it = offsets().find(resId);
    return it == offsets().end() ? gpu::Point(0, 0) : it->second;
}

std::string AniLeaderSkillCombined::skillNameTexture(const std::string& id) {
    static const std::string prefix = "comboskill00";
    // The length test allows exactly one character after the prefix and keeps back() off an empty
    // id. "comboskill003" gives "skill_name3", while "comboskill009" and "comboskill0010" give an
    // empty string.
    if (id.size() == prefix.size() + 1 && id.compare(0, prefix.size(), prefix) == 0 && id.back() >= '1' &&
        id.back() <= '8')
        return std::string("skill_name") + id.back();
    return "";
}

void AniLeaderSkillCombined::createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer,
                                               const TextureMapPtr& mapTexture, const XMLInfoPtr& xmlInfoLayer,
                                               double scale, const TextureMapPtr& mapTexture2) {
    // Layers with these three names move the containers instead of a picture of their own, so the
    // content can change after the clip is built.
    const gpu::SpritePtr* holder = layerName == "hero1"         ? &hero1_
                                   : layerName == "hero2"       ? &hero2_
                                   : layerName == "skill_name1" ? &skillName_
                                                                : nullptr;
    if (holder) {
        addLayer(xmlLayer, *holder, xmlInfoLayer);
        return;
    }
    MultiLayerMc::createNormalLayer(layerName, xmlLayer, mapTexture, xmlInfoLayer, scale, mapTexture2);
}

void AniLeaderSkillCombined::onAdded() {
    if (blockAddRemove) return;
    // Both portrait containers get their pivot before the base handler runs; the name container
    // keeps its own.
    for (const auto& s : {hero1_, hero2_}) {
        s->setPivotX(368);
        s->setPivotY(321);
    }
    LeaderSkillCutIn::onAdded();
}

void AniLeaderSkillCombined::addSkillName(const std::string& skillDataId, const TextureMapPtr& map) {
    const std::string name = skillNameTexture(skillDataId);
    gpu::TexturePtr tex;
    if (map && !name.empty())
        if (auto it = map->find(name); it != map->end()) tex = TextureManager::instance().getTexture(it->second, name);
    // A missing name picture becomes an empty sprite, so the name of an earlier skill does not
    // stay in view.
    fillSlot(skillName_, tex ? gpu::DisplayObjectPtr(gpu::Image::create(tex)) : gpu::DisplayObjectPtr(gpu::Sprite::create()));
}

void AniLeaderSkillCombined::addHeroPortrait(const IBattleSceneUnit& unit, const IBattleSceneStage& stage) {
    auto p = stage.readHeroPortrait(unit.uuid());
    if (!p) {
        Utility::debug(this, unit.resId() + "没有立绘资源，队长技无法显示英雄立绘！！！");
        // Both slots are emptied so that the previous caster's portrait does not stay in the clip.
        fillSlot(hero1_, nullptr);
        fillSlot(hero2_, nullptr);
        return;
    }
    auto second = copyOf(p);
    const gpu::Point at = portraitOffset(unit.resId());
    // Both pictures take the same offset inside their slots: hero001 sits at (-318, -300), a hero
    // without an entry at (0, 0).
    for (const auto& q : {p, second})
        if (q) {
            q->setX(at.x);
            q->setY(at.y);
        }
    fillSlot(hero1_, p);
    fillSlot(hero2_, second);
}

void AniLeaderSkillCombined::dispose() {
    auto keep = weak_from_this().lock();  // the single-instance slot may be its only owner
    // The containers are emptied before the base dispose, so the portraits and the name are no
    // longer beneath the layers by then.
    for (const auto& s : {hero1_, hero2_, skillName_}) s->removeChildren(0, -1, false);
    if (slot().get() == this) slot().reset();
    LeaderSkillCutIn::dispose();
}

}  // namespace vt
