/*
 * Draws the common face at fixed coordinates on a row the caller owns: the icon card on the left,
 * then text on two lines at y 18 and y 62. Each string drawn is also appended to the caller's list
 * in drawing order, so the list shows which optional parts appeared.
 */
#include "features/friend/ui/FriendRowParts.h"

#include "app/text/StringTableManager.h"
#include "features/friend/ui/PlayerText.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

std::shared_ptr<ShareSmallUICard> FriendRowParts::draw(ListItem& row, GpuContentDisplayBase* c, const FriendRowFace& f,
                                                       std::vector<std::string>& texts) {
    const auto& t = StringTableManager::instance();
    auto hero = std::make_shared<HeroUiData>();
    hero->smallResID = f.smallResID;
    hero->quality = 2;
    auto card = ShareSmallUICard::create();
    card->initSmallHeroUiData(hero, c);
    card->setScale(ICON_SCALE);
    card->setX(20);
    card->setY(12);
    row.addChild(card);
    // Appends without clearing, so a row that redraws has to empty its list first or the old
    // strings stay in front.
    auto text = [&](const TextArgs& a) {
        row.addText(a);
        texts.push_back(a.text);
    };
    text({.text = PlayerText::of(f.name), .fontSize = 24, .color = f.nameColor, .x = 120, .y = 18});
    text({.text = t.getValue("UI_FRIENDS_USER_ID_TXT"), .fontSize = 20, .color = f.otherColor, .x = 120, .y = 62});
    text({.text = PlayerText::of(f.id), .fontSize = 20, .color = f.otherColor, .x = 200, .y = 62});
    // The rank sits inside the level check: level 0 with pvpLevel 5 draws neither, level 12 with
    // pvpLevel 0 draws the level alone.
    if (f.level > 0) {
        row.addTopChild(c, {.texture = "lv_icon", .x = 340, .y = 18});
        text({.text = std::to_string(f.level), .fontSize = 22, .color = f.otherColor, .x = 380, .y = 18});
        if (f.pvpLevel > 0) {
            text({.text = t.getValue("UI_FRIENDS_PVP_RANK_TXT"), .fontSize = 20, .color = f.otherColor, .x = 340, .y = 62});
            text({.text = std::to_string(f.pvpLevel), .fontSize = 20, .color = f.otherColor, .x = 440, .y = 62});
        }
    }
    return card;
}

}  // namespace vt
