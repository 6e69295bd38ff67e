/*
 * Lays out the quick-chat panel and turns each click into an event on the owning panel. Invisible
 * click areas lie over the drawn rows and emoji and pass their index to chooseText or chooseEmoji.
 * Both raise their event first and call cbClickSendMsg afterwards, even when no event could be
 * sent.
 */
#include "battle/view/panel/BattleChat.h"

#include "app/text/StringTableManager.h"
#include "battle/view/panel/PanelBattle.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"

namespace vt {

BattleChat::BattleChat(GpuContentDisplayBase* content) : content_(content) {
    if (auto bg = addUIGrid9(content, {.texture = "button_bg_grid9_0", .width = 315, .height = 530})) bg->setAlpha(0.9);
    for (int k = 0; k < ROWS; ++k) {
        // Rows count from 0 and the string keys from 1, so row 0 reads UI_BATTLE_CHAT_01. The text
        // is kept because the event sends the same string.
        texts_[size_t(k)] = StringTableManager::instance().getValue("UI_BATTLE_CHAT_0" + std::to_string(k + 1));
        addUIGrid9(content, {.texture = "button_bg_grid9_0", .width = 300, .height = 78, .x = 8, .y = 94.0 + 70 * k});
        addText({.text = texts_[size_t(k)], .fontSize = 24, .x = 165, .y = 122 + 70 * k,
                 .align = UITextField::TEXT_ALIGN_CENTER});
        // The backgrounds are 78 high at a step of 70 and overlap by 8; the click areas are
        // exactly 70 high, so each point belongs to one row. Row 0 covers y 97 to 167.
        addDummy(content, {.x = 8, .y = 97 + 70 * k, .width = 300, .height = 70,
                           .onClick = DummyFn([this, k](UIDummy*, int32_t, int32_t) { chooseText(k); }),
                           .name = std::to_string(k)});
    }
    for (int k = 0; k < EMOJIS; ++k) {
        addTopChild(content, {.texture = emojiName(k), .x = 15.0 + 71 * k, .y = 20});
        addDummy(content, {.x = 13 + 71 * k, .y = 18, .width = 70, .height = 70,
                           .onClick = DummyFn([this, k](UIDummy*, int32_t, int32_t) { chooseEmoji(k); }),
                           .name = std::to_string(k)});
    }
}

void BattleChat::chooseText(int row) {
    // The event may lead the panel to let go of this chat; the reference keeps the object valid
    // until cbClickSendMsg has been tested and called.
    auto keep = shared();
    if (content_ && content_->panel()) {
        auto e = std::make_shared<BattleChatEvent>(PanelBattle::EVENT_SEND_MSG_TXT_CLICK);
        if (row >= 0 && row < ROWS) e->txt = texts_[size_t(row)];
        content_->panel()->invokeCallback(e);
    }
    if (cbClickSendMsg) cbClickSendMsg();
}

void BattleChat::chooseEmoji(int k) {
    auto keep = shared();
    const std::string name = emojiName(k);
    const auto& map = content_ ? content_->mapPanelToAtlas() : nullptr;
    // Without a map the iterator is only a placeholder; the condition below tests map before
    // comparing it.
    auto it = map ? map->find(name) : TextureMap::const_iterator{};
    // The event needs the atlas name as well as the emoji's own, so it is raised only if the name
    // is mapped, its texture is present and there is a panel.
    if (map && it != map->end() && content_->textureOf(name) && content_->panel()) {
        auto e = std::make_shared<BattleChatEvent>(PanelBattle::EVENT_SEND_MSG_EMOJI_CLICK);
        e->emojiID = name;
        e->emojiAtlasName = it->second;
        content_->panel()->invokeCallback(e);
    }
    if (cbClickSendMsg) cbClickSendMsg();
}

void BattleChat::dispose() {
    // Cleared first, so a choice whose event disposes the chat finds no callback left to call.
    cbClickSendMsg = nullptr;
    content_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
