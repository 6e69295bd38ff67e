#pragma once
// The plain form of the common confirm dialog: a message with an optional title and one or two buttons whose
// labels and skins the caller chooses. The message wraps at 350 px; up to 150 px tall it is centred in a
// 150 px area (55 px below the top, 75 with a title); a taller one grows the dialog by the excess.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screens/confirm/ConfirmForm.h"

namespace vt {

class UITextField;

class ConfirmTips : public ConfirmForm {
public:
    static constexpr double BOX_W = 510;

    struct Request {
        std::string text, title;
        std::string okText, cancelText;
        int32_t okColor = BTN_COLOR_COMMON, cancelColor = BTN_COLOR_COMMON;
    };

    // Where the pieces stand, in the dialog's own coordinates, for a message of textH px.
    struct Geometry {
        double textY = 0;
        double growth = 0;
        double frameH = 0;
        double buttonsY = 0;
    };
    static Geometry geometry(double textH, bool hasTitle);

    // One button of the row: which answer, its x and width.
    struct Slot {
        bool confirm = true;
        int32_t x = 0, width = 0;
    };
    // Both callbacks: confirm left, cancel right; one of them: that one across the row; neither: one closing
    // button with the confirm label and colour.
    static std::vector<Slot> slots(bool hasConfirm, bool hasCancel);

    static std::shared_ptr<ConfirmTips> create(GpuContentDisplayBase* host, double screenW, double screenH);
    void fill(Request r, const ConfirmFn& ok, const ConfirmFn& cancel, const amf::Value& param);

    const Request& request() const { return req_; }
    const std::shared_ptr<UITextField>& message() const { return message_; }
    const std::shared_ptr<UITextField>& titleText() const { return title_; }
    // The buttons in row order, with the answer each gives.
    const std::vector<std::pair<Slot, std::shared_ptr<UISimpleButton>>>& buttons() const { return buttons_; }

protected:
    using ConfirmForm::ConfirmForm;
    void build() override;

private:
    Request req_;
    std::shared_ptr<UITextField> message_, title_;
    std::vector<std::pair<Slot, std::shared_ptr<UISimpleButton>>> buttons_;
};

}  // namespace vt
