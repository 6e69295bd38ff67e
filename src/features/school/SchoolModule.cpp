/*
 * Runs the school feature between the server, the player's record and the screen. Opening loads
 * the sheet, then the left and the right picture, then shows the panel and draws the markers, or
 * first sends the guide request if the guide is not passed. A tap on a marker opens the dialog for
 * its event type; the choice made there is checked against the player's record and sent. The
 * marker's record waits in sendEventDatas_ until the reply finds it by event id, and randomAnswer_
 * keeps the shuffled answer keys that turn a dialog box back into an answer.
 */
#include "features/school/SchoolModule.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "core/res/ResManager.h"
#include "display/texture/TextureManager.h"
#include "features/school/IPanelSchool.h"
#include "features/school/SchoolState.h"
#include "frame/ConfirmModule.h"
#include "model/tables/HeroContainer.h"
#include "model/user/User.h"
#include "platform/runtime/Random.h"

namespace vt {

namespace {

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// Gives null when the message is of another class, so a handler can test the result instead of the
// type.
template <class T>
std::shared_ptr<T> as(const MessagePtr& msg) {
    return std::dynamic_pointer_cast<T>(msg);
}

// The record and box of a school UI event; null record for any other message.
SchoolEventUiDataPtr recordOf(const MessagePtr& msg) {
    auto e = as<SchoolEvent>(msg);
    return e ? e->eventData : nullptr;
}

// The cost types treated apart when a missing cost is turned into cash; a cost of any other type
// finds its price by its reward id.
constexpr int32_t TYPE_MONEY = 100, TYPE_CASH = 200, TYPE_ENERGY = 300;

}  // namespace

const char* SSchoolCodeResponse::textKey(int32_t code) {
    switch (code) {
        case SCHOOL_EVENT_NOT_OPEN: return "SCHOOL_NOT_OPEN";
        case EVENT_NOT_EXIST: return "SCHOOL_EVENT_NOT_EXIST";
        case CONSUME_NOT_ENOUGH: return "SCHOOL_CONSUME_NOT_ENOUGH";
        case HERO_NOT_EXIST: return "SCHOOL_HERO_NOT_EXIST";
        default: return nullptr;
    }
}

void registerSchoolMessages() {
    Module::registerMessageClass<CSchoolEventRequest>(CSchoolEventRequest::MSG_NUM);
    Module::registerMessageClass<SSchoolEventResponse>(SSchoolEventResponse::MSG_NUM);
    Module::registerMessageClass<CSchoolExecuteEventRequest>(CSchoolExecuteEventRequest::MSG_NUM);
    Module::registerMessageClass<SSchoolExecuteEventResponse>(SSchoolExecuteEventResponse::MSG_NUM);
    Module::registerMessageClass<SSchoolCodeResponse>(SSchoolCodeResponse::MSG_NUM);
    Module::registerMessageClass<CSchoolGuideRequest>(CSchoolGuideRequest::MSG_NUM);
    Module::registerMessageClass<DSchoolInfo>(2041098);
    Module::registerMessageClass<DSchoolEventInfo>(2041099);
}

void SchoolModule::initDesignData() { SchoolContainer::registerTypes(); }

void SchoolModule::initNetwork() {
    registerSchoolMessages();
    addGameNetCallback<SSchoolExecuteEventResponse>(&SchoolModule::onExecuteSchoolEventResponse);
    addGameNetCallback<SSchoolEventResponse>(&SchoolModule::onSchoolEventResponse);
    addGameNetCallback<SSchoolCodeResponse>(&SchoolModule::onSchoolCodeResponse);
}

void SchoolModule::initUICallback() {
    bindGameUI(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_CLICK, MessageFn(this, &SchoolModule::onClickSchoolEvent));
    bindGameUI(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_PAY_ITEM_CLICK, MessageFn(this, &SchoolModule::onClickSchoolEventPayItem));
    bindGameUI(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_DISPATCH_HERO_CLICK,
               MessageFn(this, &SchoolModule::onClickSchoolEventDispatchHero));
    bindGameUI(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_GAME_CLICK, MessageFn(this, &SchoolModule::onClickSchoolEventGame));
    bindGameUI(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_DIALOG_CLICK, MessageFn(this, &SchoolModule::onClickSchoolEventDialog));
    bindGameUI(IPanelSchool::EVENT_PANEL_SCHOOL_EVENT_COUNTDOWN_END, MessageFn(this, &SchoolModule::onSchoolEventTimeOut));
}

// The local shared pointer ends with this call, so the result is good only while the UI root holds
// the panel. Callers fetch it anew for each use and must not store it.
IPanelSchool* SchoolModule::panel() const {
    auto p = UIMain::instance()->getPanel(IPanelSchool::ID);
    return dynamic_cast<IPanelSchool*>(p.get());
}

std::string SchoolModule::playerName() {
    const auto& u = user();
    return u && u->name ? *u->name : std::string();
}

// --- helpers

int32_t SchoolModule::fingerResultOf(const amf::Value& value) {
    // The result may arrive as text or as a number, so both are brought to text first. "1" and 1
    // give a win, "2" and 2 a loss, and anything else, a missing value included, a draw.
    const std::string v = value.isString() ? std::string(value.asString())
                          : value.isNumber() ? std::to_string(value.toInt())
                                             : std::string();
    if (v == "1") return IPanelSchool::GAME_TYPE_WIN;
    if (v == "2") return IPanelSchool::GAME_TYPE_LOSE;
    return IPanelSchool::GAME_TYPE_DRAW;
}

int64_t SchoolModule::cashForMissing(int64_t missing, int32_t amount, int32_t price) {
    if (missing <= 0) return 0;
    if (amount <= 0) return 0;
    // Rounds up to whole bundles, since part of a bundle cannot be bought. With 250 missing,
    // bundles of 100 and a price of 5, (250 + 99) / 100 is 3 bundles, so 15 cash.
    const int64_t bundles = (missing + amount - 1) / amount;
    return bundles * int64_t{price};
}

// Draws one key at a time from the first n and moves it to the end, so the undrawn keys stay in
// front and the final order is the order of the draws. From A B C, drawing index 0, then 1, then 0
// gives B C A, then B A C, then A C B.
void SchoolModule::shuffle(std::vector<std::string>& keys) {
    size_t n = keys.size();
    while (n > 0) {
        auto i = static_cast<size_t>(std::floor(runtime::Random::next() * static_cast<double>(n)));
        // Keeps the index inside the undrawn part should the product round up to n.
        if (i >= n) i = n - 1;
        --n;
        std::string picked = std::move(keys[i]);
        keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
        keys.push_back(std::move(picked));
    }
}

// True only within a school period (schoolTimeId is set) and while at least one normal or special
// event still has the common status; completed and missed events do not count.
bool SchoolModule::schoolVisiable() const {
    const auto& u = user();
    if (!u || !u->schoolInfo || !u->schoolInfo->schoolTimeId) return false;
    const auto& s = *u->schoolInfo;
    for (const auto& e : s.eventList)
        if (e && e->status == Constant::SCHOOL_EVENT_STATUS_COMMON) return true;
    return s.specialEvent && s.specialEvent->status == Constant::SCHOOL_EVENT_STATUS_COMMON;
}

// --- opening

void SchoolModule::showPanel() {
    // The screen's sheet and the map's two 1280 x 1440 halves are decoded on other threads while the spinner
    // fades in: decoding them in the frames that load them was most of the screen's opening.
    auto& res = ResManager::instance();
    for (const auto& [name, ref] : Utility::readAllSubFiles(IPanelSchool::FOLDER, true))
        if (!ref.directory && TextureManager::isTextureFile(name)) res.decodeAhead(std::string(IPanelSchool::FOLDER) + "/" + name);
    // The callback can run after the module is gone, so it holds a weak pointer and does nothing
    // then. The later loading steps do the same.
    std::weak_ptr<SchoolModule> weak = instance();
    UIMain::instance()->showLoading(Fn<void()>([weak] {
        if (auto self = weak.lock()) self->loadScreen();
    }));
}

// The textures come before the pictures, and each step starts the next from its callback, so the
// panel is not shown until the whole chain has run.
void SchoolModule::loadScreen() {
    std::weak_ptr<SchoolModule> weak = instance();
    TextureManager::instance().loadTextures(IPanelSchool::FOLDER, TextureLoadedFn([weak](const TextureMapPtr&) {
        if (auto self = weak.lock()) self->onTexturesLoaded();
    }));
}

// A picture file the install lacks gets no answer from the loader: the map goes on without that half.
void SchoolModule::loadPicture(const char* name, void (SchoolModule::*next)(const ImageViewPtr&)) {
    // The name "schoolbg_01" becomes "ui_assets/panel/school/schoolbg_01.png".
    const std::string path = std::string(IPanelSchool::FOLDER) + "/" + name + ".png";
    if (!ResManager::instance().checkRes(path)) return (this->*next)(nullptr);
    std::weak_ptr<SchoolModule> weak = instance();
    ResManager::instance().getDisplayRes(path, [weak, next](const ImageViewPtr& picture, const amf::Value&) {
        if (auto self = weak.lock()) ((*self).*next)(picture);
    });
}

void SchoolModule::onTexturesLoaded() { loadPicture("schoolbg_01", &SchoolModule::onLeftPicture); }

void SchoolModule::onLeftPicture(const ImageViewPtr& picture) {
    // The left half is handed over before the panel is shown, and the right half's loading starts
    // whether or not there is a panel to take it.
    if (auto* p = panel()) p->bgImg(picture);
    loadPicture("schoolbg_02", &SchoolModule::onRightPicture);
}

void SchoolModule::onRightPicture(const ImageViewPtr& picture) {
    auto& ui = *UIMain::instance();
    ui.hideLoading();
    // The map fills the screen: the top bar stands above it, or its back button would take no touch.
    ui.showPanel(IPanelSchool::ID, true, false);
    auto* p = panel();
    if (!p) return;
    p->bgImg02(picture);
    // Without options in the table the map starts at 0, 0.
    const auto options = SchoolContainer::instance()->options;
    p->setBgPoint(options ? options->initX : 0, options ? options->initY : 0);
    const auto& u = user();
    // With the guide passed, the player's record already has what the screen needs. Otherwise the
    // guide request goes out, and onSchoolEventResponse sets the time and draws the markers when
    // the state arrives.
    if (u && u->schoolInfo && u->schoolInfo->passGuide) {
        p->refreshTime(u->schoolInfo->nextRefreshTime);
        refreshEventPanel();
        return;
    }
    NetMessageHelper::sendMsg(std::make_shared<CSchoolGuideRequest>(),
                              {SSchoolEventResponse::MSG_NUM, SSchoolCodeResponse::MSG_NUM});
}

// Builds a new view record for each event from two sources: id, end time and status from the
// player's record, and portrait, point and star from the design table. An event the table does not
// know gets no marker.
void SchoolModule::refreshEventPanel() {
    const auto& u = user();
    if (!u || !u->schoolInfo) return;
    const auto& s = *u->schoolInfo;
    auto table = SchoolContainer::instance();
    std::vector<SchoolEventUiDataPtr> list;
    auto add = [&](const DSchoolEventInfo& e, bool special) {
        auto d = table->readEventData(e.id);
        if (!d) return;
        auto r = std::make_shared<SchoolEventUiData>();
        r->id = e.id;
        r->quality = 0;
        r->smallResID = d->portrait;
        r->isSpecial = special;
        r->endTime = e.endTime;
        r->state = e.status;
        r->x = d->x;
        r->y = d->y;
        r->star = d->starLevel;
        list.push_back(r);
        if (d->type == Constant::SCHOOL_EVENT_TYPE_DIALOGUE) {
            std::vector<std::string> keys;
            // Only the keys are shuffled. The order is stored by event id because the dialog's
            // texts and the answer sent later must both be read from the same order; each refresh
            // draws a new one.
            for (const auto& [k, a] : d->answers) keys.push_back(k);
            shuffle(keys);
            randomAnswer_[e.id] = std::move(keys);
        }
    };
    for (const auto& e : s.eventList)
        if (e) add(*e, false);
    // The special event goes last in the list, after the normal ones.
    if (s.specialEvent) add(*s.specialEvent, true);
    if (auto* p = panel()) p->initEventData(list);
}

// --- choices

void SchoolModule::onClickSchoolEvent(const MessagePtr& msg) {
    auto record = recordOf(msg);
    const auto& u = user();
    // An event no longer in the player's record is ignored here, while the handlers of the choices
    // below mark it as missed.
    if (!record || !u || !u->schoolInfo || !isEventExist(*u->schoolInfo, record->id)) return;
    auto d = SchoolContainer::instance()->readEventData(record->id);
    if (!d) return;
    const std::string name = playerName();
    auto story = std::make_shared<BattleDialogUiData>();
    story->commonResID = d->drawing;
    story->name = d->name;
    story->str = StringTableManager::replaceString2(d->dialogue, "[name]", name);

    std::vector<RewardUiDataPtr> preview;
    // The preview gathers the rewards of all answers, showing each pair of type and reward id
    // once. If two answers both give type 5 with id "12", the second fails to insert "5_12" and is
    // skipped, so the first one's amount is shown.
    std::set<std::string> seen;
    for (const auto& [key, answer] : d->answers) {
        if (!answer) continue;
        for (const auto& r : answer->rewardList) {
            if (!r || r->type == 0) continue;
            if (!seen.insert(std::to_string(r->type) + "_" + r->rewardDataID).second) continue;
            preview.push_back(r->readUiData());
        }
    }
    auto* p = panel();
    if (!p) return;
    switch (d->type) {
        case Constant::SCHOOL_EVENT_TYPE_DIALOGUE: {
            auto it = randomAnswer_.find(record->id);
            // Only events that refreshEventPanel has listed have an order; without one no dialog
            // opens.
            if (it == randomAnswer_.end()) return;
            std::vector<std::string> texts;
            for (const auto& key : it->second) {
                auto a = d->answer(key);
                // A missing answer still takes an empty text, so that text n stays in line with
                // key n.
                texts.push_back(a ? StringTableManager::replaceString2(a->content, "[name]", name) : std::string());
            }
            p->showEventDialogItem(record, texts, story, preview);
            break;
        }
        case Constant::SCHOOL_EVENT_TYPE_CONSUME: {
            auto a = d->getCostAnswer();
            auto cost = a ? a->firstCost() : nullptr;
            // A cost of type 0 counts as none, and the dialog gets null in its place.
            p->showEventCostItem(record, cost && cost->type != 0 ? cost->readUiData() : nullptr, story,
                                 d->confirmContent, d->cancelContent, preview);
            break;
        }
        case Constant::SCHOOL_EVENT_TYPE_DISPATCH_HERO: {
            auto a = d->readNeedDispatchAnswer();
            auto hero = a ? HeroContainer::instance()->readHeroData(a->readNeedOwnHeroId()) : nullptr;
            p->showEventHeroItem(record, hero ? hero->readUiData() : nullptr, story, d->confirmContent,
                                 d->cancelContent, preview);
            break;
        }
        case Constant::SCHOOL_EVENT_TYPE_FINGER_PLAY: p->showEventGameItem(record, story, preview); break;
        default: break;
    }
}

// Changes only the shared view record and its marker; the player's record stays as it is. The
// record must not be null.
void SchoolModule::markMissed(const SchoolEventUiDataPtr& record) {
    record->state = SchoolEventUiData::SCHOOL_EVENT_MISSED;
    if (auto* p = panel()) p->refreshEvent(record);
}

void SchoolModule::onClickSchoolEventPayItem(const MessagePtr& msg) {
    auto record = recordOf(msg);
    const auto& u = user();
    if (!record || !u) return;
    if (!u->schoolInfo || !isEventExist(*u->schoolInfo, record->id)) return markMissed(record);
    // Stored before the cost is checked, because the cash path sends later from confirmPayCash,
    // which gets only the event id. The reply needs this entry to find its marker.
    sendEventDatas_[record->id] = record;
    auto d = SchoolContainer::instance()->readEventData(record->id);
    auto a = d ? d->getCostAnswer() : nullptr;
    auto cost = a ? a->firstCost() : nullptr;
    if (!cost) return;
    // Part of a unit does not count: 99.9 owned is taken as 99, so a cost of 100 still has 1
    // missing.
    const auto owned = static_cast<int64_t>(std::floor(u->readMaterialAmount(*cost)));
    if (owned >= cost->amountMax) return sendExecuteSchoolEventRequest(record->id, std::nullopt);
    auto& confirm = *ConfirmModule::instance();
    // Cash cannot stand in for missing cash, so this only tells the player.
    if (cost->type == TYPE_CASH) return confirm.showPanel(text("SCHOOL_CONSUME_NOT_ENOUGH"));
    // Money and energy are priced under their type number as text, "100" or "300", and an item
    // under its own id. A key without a price ends in the same notice as missing cash.
    const std::string key = cost->type == TYPE_MONEY || cost->type == TYPE_ENERGY ? std::to_string(cost->type)
                                                                                 : cost->rewardDataID;
    const auto options = SchoolContainer::instance()->options;
    auto price = options ? options->getPrice(key) : nullptr;
    if (!price) return confirm.showPanel(text("SCHOOL_CONSUME_NOT_ENOUGH"));
    // Only the shortfall is paid for: with 30 owned of 100, the price is worked out for 70.
    const int64_t cash = cashForMissing(cost->amountMax - owned, price->amount, price->price);
    confirm.showAutoConfirm(
        StringTableManager::replaceString2(text("SCHOOL_EVENT_CONSUME_BY_CASH_ENOUGH"), "{cash}", std::to_string(cash)), "",
        // The dialog offers its cancel only for a cancel callback: the player may always decline to pay cash.
        ConfirmModule::ConfirmFn(this, &SchoolModule::confirmPayCash), ConfirmModule::ConfirmFn([](const amf::Value&) {}),
        text("UI_CONFIRM_BTN_TXT"), text("UI_CANCEL_BTN_TXT"), 2, 0, amf::Value(record->id));
}

// The event id comes back as the value handed to the dialog. The request has no parameter, just as
// when the player owns enough, so nothing in it tells that cash is to be used.
void SchoolModule::confirmPayCash(const amf::Value& eventId) {
    if (eventId.isString()) sendExecuteSchoolEventRequest(std::string(eventId.asString()), std::nullopt);
}

void SchoolModule::onClickSchoolEventDispatchHero(const MessagePtr& msg) {
    auto record = recordOf(msg);
    const auto& u = user();
    if (!record || !u) return;
    auto d = SchoolContainer::instance()->readEventData(record->id);
    // An event without a design record is treated like one that has gone, since the hero it asks
    // for cannot be read.
    if (!u->schoolInfo || !isEventExist(*u->schoolInfo, record->id) || !d) return markMissed(record);
    auto a = d->readNeedDispatchAnswer();
    // Without the asked hero nothing is sent and the marker keeps its state.
    if (!a || !u->readHeroByDataId(a->readNeedOwnHeroId())) return;
    sendEventDatas_[record->id] = record;
    sendExecuteSchoolEventRequest(record->id, std::nullopt);
}

void SchoolModule::onClickSchoolEventGame(const MessagePtr& msg) {
    auto e = as<SchoolEvent>(msg);
    const auto& u = user();
    if (!e || !e->eventData || !u) return;
    auto record = e->eventData;
    if (!u->schoolInfo || !isEventExist(*u->schoolInfo, record->id)) return markMissed(record);
    sendEventDatas_[record->id] = record;
    // The box number itself is the hand, sent as text: box 2 sends "2".
    sendExecuteSchoolEventRequest(record->id, std::to_string(e->gameType));
}

void SchoolModule::onClickSchoolEventDialog(const MessagePtr& msg) {
    auto e = as<SchoolEvent>(msg);
    const auto& u = user();
    if (!e || !e->eventData || !u) return;
    auto record = e->eventData;
    if (!u->schoolInfo || !isEventExist(*u->schoolInfo, record->id)) {
        // The order is of no use once the event is gone.
        randomAnswer_.erase(record->id);
        return markMissed(record);
    }
    auto it = randomAnswer_.find(record->id);
    // The box counts from 1 and its default is -1, so both ends are checked before it is used as
    // an index.
    if (it == randomAnswer_.end() || e->gameType < 1 || static_cast<size_t>(e->gameType) > it->second.size()) return;
    sendEventDatas_[record->id] = record;
    // Turns the box back into the answer key: with the order "3", "1", "2", box 1 sends "3".
    sendExecuteSchoolEventRequest(record->id, it->second[static_cast<size_t>(e->gameType - 1)]);
}

// The marker is redrawn even when there is no player record. With one, the status is changed there
// too, as schoolVisiable and the next refreshEventPanel read it from there and not from the view
// record.
void SchoolModule::onSchoolEventTimeOut(const MessagePtr& msg) {
    auto record = recordOf(msg);
    if (!record) return;
    markMissed(record);
    const auto& u = user();
    if (u && u->schoolInfo) changeEventStatus(*u->schoolInfo, record->id, Constant::SCHOOL_EVENT_STATUS_MISSD);
}

// The parameter depends on the event type: an answer key for a dialogue, the hand for the game,
// none for a cost or a hero. Either a result or a refusal code can come back, so both numbers are
// named.
void SchoolModule::sendExecuteSchoolEventRequest(const std::string& eventId, const std::optional<std::string>& param) {
    auto req = std::make_shared<CSchoolExecuteEventRequest>();
    req->eventId = eventId;
    req->param = param;
    NetMessageHelper::sendMsg(req, {SSchoolExecuteEventResponse::MSG_NUM, SSchoolCodeResponse::MSG_NUM});
}

// --- replies

void SchoolModule::onExecuteSchoolEventResponse(const std::shared_ptr<SSchoolExecuteEventResponse>& msg) {
    // A reply is taken only for an event with a stored choice, and the entry is removed before
    // success is looked at. A second reply for the same choice therefore cannot add the rewards
    // again.
    auto it = sendEventDatas_.find(msg->eventId);
    if (it == sendEventDatas_.end()) return;
    auto record = it->second;
    sendEventDatas_.erase(it);
    if (!msg->isSuccess) return;
    const auto& u = user();
    if (!u) return;
    // The player's record takes the new state before the marker is redrawn.
    u->schoolInfo->initByMsg(msg->schoolInfo.get());
    record->state = SchoolEventUiData::SCHOOL_EVENT_COMPLETED;
    record->endTime = 0;
    if (auto* p = panel()) p->refreshEvent(record);
    auto d = SchoolContainer::instance()->readEventData(msg->eventId);
    // An event missing from the table gets -1; its marker and rewards are still handled.
    const int32_t kind = d ? d->type : -1;
    if (kind == Constant::SCHOOL_EVENT_TYPE_DIALOGUE) {
        randomAnswer_.erase(msg->eventId);
    } else if (kind == Constant::SCHOOL_EVENT_TYPE_CONSUME) {
        // The costs are taken from the amounts the server reports, not from the design table, and
        // only for this event type.
        u->consumeList(msg->consumeList, std::string(REASON));
    } else if (kind == Constant::SCHOOL_EVENT_TYPE_FINGER_PLAY) {
        auto value = [&](const char* key) {
            // A key the reply does not have is read as a default value.
            auto v = msg->param.find(key);
            return v == msg->param.end() ? amf::Value() : v->second;
        };
        if (auto* p = panel())
            p->showGameResult(fingerResultOf(value(SSchoolExecuteEventResponse::FINGER_RESULT)), u->userIcon.value_or(""),
                              d->drawing, value(SSchoolExecuteEventResponse::USER_FINGER).toInt(),
                              value(SSchoolExecuteEventResponse::COMP_FINGER).toInt());
    }
    // Rewards are handled for every event type, after the type's own step, so a cost is taken off
    // before the gain is added.
    if (msg->rewardList.empty()) return;
    u->addRewardList(&msg->rewardList, std::string(REASON));
    std::vector<std::shared_ptr<RewardUiData>> shown;
    for (const auto& r : msg->rewardList)
        if (auto view = r ? r->readUiData() : nullptr) shown.push_back(view);
    ConfirmModule::instance()->showRewardConfirm(shown);
}

// Also serves as the answer to the guide request sent on opening. The markers are rebuilt from the
// updated record, which draws new answer orders as well.
void SchoolModule::onSchoolEventResponse(const std::shared_ptr<SSchoolEventResponse>& msg) {
    const auto& u = user();
    if (!u) return;
    u->schoolInfo->initByMsg(msg->schoolInfo.get());
    if (auto* p = panel()) p->refreshTime(u->schoolInfo->nextRefreshTime);
    refreshEventPanel();
}

void SchoolModule::onSchoolCodeResponse(const std::shared_ptr<SSchoolCodeResponse>& msg) {
    // A code without a text key shows nothing.
    if (const char* key = SSchoolCodeResponse::textKey(msg->code)) ConfirmModule::instance()->showPanel(text(key));
}

}  // namespace vt
