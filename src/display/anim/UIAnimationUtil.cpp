/*
 * Turns a list of entries into one animation group. Each entry's motion is looked up by name, its
 * object is wrapped in a new sprite if asked, then placed, faded and measured, and the result
 * becomes a layer of the group. The caller starts the returned group.
 */
#include "display/anim/UIAnimationUtil.h"

#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/LayerSprite.h"

namespace vt {

UIAnimationUiDataPtr UIAnimationUtil::getAniData(const std::string& xmlName, gpu::DisplayObjectPtr obj, int32_t xmlW,
                                                 int32_t xmlH, double x, double y, double alpha) {
    auto d = std::make_shared<UIAnimationUiData>();
    d->initUiData(xmlName, std::move(obj), xmlW, xmlH, x, y, alpha);
    return d;
}

MultiLayerAnimationPtr UIAnimationUtil::getMultiLayerAni(GpuContentDisplayBase* o,
                                                         const std::vector<UIAnimationUiDataPtr>& ary, bool isSetXY,
                                                         bool isNewSp, bool isRemove) {
    auto group = std::make_shared<MultiLayerAnimation>();
    for (const auto& d : ary) {
        if (!d) continue;
        auto info = UIXmlInfoManager::instance().readCommonXmlInfo(d->xmlName + ".xml");
        gpu::DisplayObjectPtr target = d->obj;
        if (isNewSp) {
            auto sp = LayerSprite::create();
            sp->addChild(d->obj);
            target = sp;
        }
        if (!target) continue;
        gpu::DisplayObject& t = *target;
        if (isSetXY) {
            // With a wrapper the position belongs to the wrapper. The object goes to 0,0, or the
            // offset would count twice: x 100 would show at 200.
            if (d->obj && d->obj != target) {
                d->obj->setX(0);
                d->obj->setY(0);
            }
            t.setX(d->x);
            t.setY(d->y);
        }
        t.setAlpha(d->initAlpha);
        // Owners always give non-zero authored sizes; a zero one leaves that axis unscaled.
        const double sx = d->xmlW != 0 ? t.width() / d->xmlW : 1;
        // Real size over authored size: an object 360 high for a motion authored at 720 gives 0.5.
        // The same pair is passed twice to the layer.
        const double sy = d->xmlH != 0 ? t.height() / d->xmlH : 1;
        group->addLayerXmlInfo(info, target, sx, sy, sx, sy, isRemove);
        // Only new sprites are put on the animation layer; an object used directly stays where it
        // is.
        if (isNewSp && o) o->aniLayer()->addChild(target);
    }
    return group;
}

}  // namespace vt
