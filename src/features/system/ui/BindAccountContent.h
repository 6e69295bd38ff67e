#pragma once
// The account-binding form shown inside the settings screen: e-mail, password and repeated password in
// classic input fields on the overlay layer, each judged on every edit with a mark beside it; the bind button
// is enabled exactly when all three were valid at their last edit. Password fields keep at most 18 bytes.
// The controller checks the values again with its own rules when the bind event arrives.
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"
#include "screens/cover/AccountFormRules.h"

namespace vt {

class GpuContentDisplayBase;
class UI2DTextField;
class UISimpleButton;

class BindAccountContent : public GpuLayerDisplayBase {
public:
    enum Field { EMAIL, PASSWORD, CONFIRM, FIELDS };
    using Mark = AccountFormRules::Mark;
    static constexpr double WIDTH = 950, HEIGHT = 570;

    explicit BindAccountContent(GpuContentDisplayBase* c);
    void build();
    // Three new fields on the emptied overlay layer (the account one filled with defaultAccount), no marks;
    // the origin is the form's place in UI units.
    void makeFields(double originX, double originY);
    void edited(Field f);
    void pressBind();
    void pressCancel();
    void dispose() override;

    std::string defaultAccount;
    const std::shared_ptr<UI2DTextField>& field(Field f) const { return fields_[f]; }
    Mark mark(Field f) const { return marks_[f]; }
    bool bindEnabled() const;
    const std::shared_ptr<UISimpleButton>& bindButton() const { return bind_; }

private:
    void setMark(Field f, Mark m);

    GpuContentDisplayBase* c_;
    bool built_ = false;
    std::shared_ptr<UI2DTextField> fields_[FIELDS];
    Mark marks_[FIELDS] = {Mark::None, Mark::None, Mark::None};
    gpu::SpritePtr markHolders_[FIELDS];
    std::shared_ptr<UISimpleButton> bind_;
};

}  // namespace vt
