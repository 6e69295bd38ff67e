/*
 * Builds the mask movie of a page and dresses it for the areas' open or locked state. Creation
 * loads the movie and swaps the layers named in the area file for holders, kept by area name. When
 * the movie reports its end, finish() walks the record's areas, looks up their holders by art
 * name, and adds plates, names and level lines. The holders must therefore be in place before the
 * movie ends.
 */
#include "features/worldmap/ui/ForestMaskMultiLayer.h"

#include "app/base/Constant.h"
#include "core/base/Utility.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "widgets/counters/UIAutoNumber.h"

namespace vt {

std::shared_ptr<ForestMaskMultiLayer> ForestMaskMultiLayer::create(const TextureMapPtr& atlas,
                                                                   const ForestMapUiDataPtr& record, double w, double h) {
    auto mc = std::make_shared<ForestMaskMultiLayer>();
    mc->atlas_ = atlas;
    mc->record_ = record;
    mc->w_ = w;
    mc->h_ = h;
    mc->keepOnEnd = true;
    // Without a record the object comes back bare, with no movie and no end callback.
    if (!record) return mc;
    MultiLayerMc::createFromPath(folderOf(record->mapRes) + "/mask", atlas, mc);
    // The callback is stored in the movie itself, so it takes a raw pointer; a shared one would
    // keep the movie alive through its own callback.
    mc->cbFinished(FinishFn([raw = mc.get()](MultiLayerMc*, const amf::Value&) { raw->finish(); }));
    mc->readAreas();
    return mc;
}

ForestMaskMultiLayer::~ForestMaskMultiLayer() = default;

void ForestMaskMultiLayer::readAreas() {
    const std::string file = folderOf(record_->mapRes) + "/entrance.txt";
    auto ref = Utility::loadFile(file);
    if (!ref || !ref->exists()) {
        Utility::debug(this, "没有找到地图资源为 " + record_->mapRes + " 的入口配置文件：entrance.txt");
        return;
    }
    areaNames_ = Utility::resolveResList(*ref);
    if (areaNames_.empty()) {
        Utility::debug(this, "入口配置文件没有数据");
        return;
    }
    const size_t n = areaNames_.size();
    for (size_t i = 0; i < n; ++i) {
        const std::string& name = areaNames_[i];
        // With 3 areas, the one at index 1 asks for layers 1 and 4. A failed swap leaves no entry,
        // and finish() then skips that part.
        if (auto holder = swapLayer(i, name + "_mask", true)) masks_[name] = holder;
        if (auto holder = swapLayer(i + n, name + "_title", true)) titles_[name] = holder;
    }
}

void ForestMaskMultiLayer::finish() {
    // The flag lets the dressing run once, even if the end is reported again.
    if (finished_ || !record_) return;
    finished_ = true;
    texts_ = gpu::Sprite::create();
    texts_->setTouchable(false);
    for (const auto& area : record_->entranceAry) {
        if (!area) continue;
        const std::string& art = area->forestRes;
        if (auto it = masks_.find(art); it != masks_.end())
            for (int32_t i = 0; i < it->second->numChildren(); ++i) it->second->getChildAt(i)->setVisible(!area->isOpen);
        auto it = titles_.find(art);
        if (it == titles_.end()) continue;
        const auto& title = it->second;
        title->removeChildren(0, -1, true);
        double pw = 0, ph = 0;
        if (auto plate = UIUtil::getAtlasImage(atlas_, area->isOpen ? "entery_open_btn_bg" : "entery_lock_btn_bg")) {
            // Both sizes stay 0 when the plate picture is missing, and the name is then placed
            // from the bare anchor.
            pw = plate->width();
            ph = plate->height();
            plate->setX(-double(int32_t(pw / 2)));
            plate->setY(-double(int32_t(ph / 2)) - PLATE_RAISE);
            title->addChild(plate);
        }
        // The texts hang in their own container, not in the holder, so the anchor's position is
        // added by hand.
        const double ax = title->x(), ay = title->y();
        auto name = UITextField::create();
        name->setFontSize(24);
        name->setAlign(UITextField::TEXT_ALIGN_CENTER);
        name->setStarX(ax + 83 - double(int32_t(pw / 2)));
        name->setText(area->name);
        name->setY(ay + 8 - double(int32_t(ph / 2)));
        texts_->addChild(name);
        names_[art] = name;
        if (area->isOpen) continue;
        auto line = levelLine(area->levelLimit);
        line->setX(ax - double(int32_t(line->width() / 2)));
        line->setY(ay + 2);
        texts_->addChild(line);
        levelLines_[art] = line;
    }
    addChild(texts_);
}

gpu::SpritePtr ForestMaskMultiLayer::levelLine(int32_t level) {
    if (!digits_) {
        digits_ = std::make_shared<GpuContentDisplayBase>();
        digits_->setMapPanelToAtlas(atlas_);
    }
    auto line = gpu::Sprite::create();
    auto number = UIAutoNumber::create(digits_.get());
    number->initRes("open_lv_num_");
    number->dis = DIGIT_OVERLAP;
    number->setColor(ColorUtil::red());
    number->setNumber(level);
    line->addChild(number);
    if (auto word = UIUtil::getAtlasImage(atlas_, "open_lv_txt_" + Constant::CLIENT_CURRENT_LANGUAGE)) {
        // A number 40 wide puts the word at 35; with no digit pictures in the row the word starts
        // at 0.
        word->setX(number->row()->numChildren() > 0 ? number->width() - DIGIT_OVERLAP : 0);
        line->addChild(word);
    }
    return line;
}

// The references to the movie's parts are dropped here before the base class tears the movie down.
void ForestMaskMultiLayer::dispose() {
    masks_.clear();
    titles_.clear();
    names_.clear();
    levelLines_.clear();
    texts_.reset();
    if (digits_) {
        digits_->dispose();
        digits_.reset();
    }
    record_.reset();
    atlas_.reset();
    MultiLayerMc::dispose();
}

}  // namespace vt
