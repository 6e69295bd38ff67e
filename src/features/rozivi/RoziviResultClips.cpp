/*
 * Builds the three training-result clips by one recipe: make the object, fill it from its
 * description, swap one layer for a holder, and put the text or picture into that holder. A failed
 * fill ends creation with null, while a failed swap still returns a clip whose child pointers stay
 * null. The gain is set afterwards through expTxt, so one clip can be replayed with a new number.
 */
#include "features/rozivi/RoziviResultClips.h"

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"

namespace vt {

namespace {

// The figures stand this far beside the replaced layer's origin.
constexpr double SIDE = 45;

// The text field draws at its text: the rest is set first.
std::shared_ptr<UITextField> field(const std::string& text, int32_t size, const ColorSet& colour, double x) {
    auto f = UITextField::create();
    f->setFontSize(size);
    f->setColor(colour);
    // Font, colour and both x values must precede setText, which draws with whatever is set by
    // then.
    f->setStarX(x);
    f->setX(x);
    f->setText(text);
    return f;
}

}  // namespace

bool RoziviResultMultiLayer::fill(GpuContentDisplayBase* host, const char* description) {
    auto info = UIXmlInfoManager::instance().readCommonInfoMulti(description);
    if (!info || !host) return false;
    // The clip passes itself on as a shared pointer, so it must already be owned by one; each
    // create calls make_shared before fill.
    createFromXmlInfo(info, host->mapPanelToAtlas(), std::static_pointer_cast<MultiLayerMc>(shared()));
    autoRemove = true;
    disposeOnAutoRemove = false;
    setName(description);
    return true;
}

std::shared_ptr<RoziviCommonMultiLayer> RoziviCommonMultiLayer::create(GpuContentDisplayBase* host) {
    // The constructor is protected and make_shared needs a public one, which this local subclass
    // gets implicitly.
    struct Made : RoziviCommonMultiLayer {};
    auto mc = std::make_shared<Made>();
    if (!mc->fill(host, DESCRIPTION)) return nullptr;
    if (auto holder = mc->swapLayer(LAYER, SYMBOL, true)) {
        mc->number_ = field("", 22, ColorUtil::green(), SIDE);
        holder->addChild(mc->number_);
    }
    return mc;
}

void RoziviCommonMultiLayer::expTxt(int32_t exp) {
    // A gain of 120 reads "+120"; without the layer there is no field and the call does nothing.
    if (number_) number_->setText("+" + std::to_string(exp));
}

std::shared_ptr<RoziviCritMultiLayer> RoziviCritMultiLayer::create(GpuContentDisplayBase* host) {
    struct Made : RoziviCritMultiLayer {};
    auto mc = std::make_shared<Made>();
    if (!mc->fill(host, DESCRIPTION)) return nullptr;
    if (auto holder = mc->swapLayer(LAYER, SYMBOL, true)) {
        mc->label_ = field(StringTableManager::instance().getValue("UI_PROP_CRITICAL_RATE"), 20, ColorUtil::yellow(), -SIDE);
        mc->number_ = field("", 22, ColorUtil::yellow(), SIDE);
        holder->addChild(mc->label_);
        holder->addChild(mc->number_);
    }
    return mc;
}

void RoziviCritMultiLayer::expTxt(int32_t exp) {
    if (number_) number_->setText("+" + std::to_string(exp));
}

std::shared_ptr<RoziviLvupMultiLayer> RoziviLvupMultiLayer::create(GpuContentDisplayBase* host) {
    struct Made : RoziviLvupMultiLayer {};
    auto mc = std::make_shared<Made>();
    if (!mc->fill(host, DESCRIPTION)) return nullptr;
    if (auto holder = mc->swapLayer(LAYER, SYMBOL, false)) {
        // With the language code "en" the picture asked for is "lv up_en".
        mc->picture_ = UIUtil::getImage(host, std::string("lv up_") + Constant::CLIENT_CURRENT_LANGUAGE);
        if (mc->picture_) holder->addChild(mc->picture_);
    }
    return mc;
}

}  // namespace vt
