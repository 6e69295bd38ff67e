/*
 * Checks the table of interface texts: its built-in values, the filling of tokens, and the way
 * init lays a language's words over the fields. The table is one shared object with a public field
 * per key, so a changed text stays until reset() runs, before and after each test. installWords
 * puts records into the container, then initAs sets the language and has init copy the matching
 * words into the fields. builtIn is an untouched StringTableChs that the results are compared
 * with.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "app/base/Constant.h"
#include "app/text/StringTableContainer.h"
#include "app/text/StringTableManager.h"
#include "display/text/TextEscape.h"
#include "platform/amf/Codec.h"
#include "support/LogCapture.h"

using namespace vt;

namespace {

using Words = std::map<std::string, amf::Value>;

// id is the language the words belong to, or "all" for the record used when a language has none of
// its own.
std::shared_ptr<StringTableData> record(const std::string& id, Words words) {
    auto r = std::make_shared<StringTableData>();
    r->id = id;
    r->words = std::move(words);
    return r;
}

// A words table read back from its file form, as the design-data loader would hand it over.
void installWords(std::vector<std::shared_ptr<StringTableData>> records) {
    auto c = std::make_shared<StringTableContainer>();
    c->mapDesignData.emplace();
    for (auto& r : records) (*c->mapDesignData)[r->id] = r;
    // The aliases are registered before encoding so that decoding returns a typed object; the
    // ASSERT below stops if it does not. The round trip also carries numbers, flags and nulls
    // through the file format, as the language cases need.
    StringTableContainer::registerClassAliases();
    auto back = amf::decode(amf::encode(amf::Value(std::static_pointer_cast<amf::Typed>(c))));
    ASSERT_TRUE(back.isTyped());
    ASSERT_TRUE(StringTableContainer::instance()->setInstance(back.asTyped()));
}

class StringTableTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Both singletons, the "xx" entry that one test adds to dict() and the global language are put
    // back, since each of them outlives a test.
    static void reset() {
        StringTableManager::resetForTests();
        StringTableContainer::resetForTests();
        StringTableManager::dict().erase("xx");
        Constant::CLIENT_CURRENT_LANGUAGE = "zh-CN";
    }
    // The language has to be set first, because init takes it from the constant.
    static void initAs(const std::string& lang) {
        Constant::CLIENT_CURRENT_LANGUAGE = lang;
        StringTableManager::instance().init();
    }
    // Bound once per test and still read after reset() has run inside a test, so resetForTests
    // must restore the fields of this same object and not replace it.
    StringTableManager& t = StringTableManager::instance();
    const StringTableChs builtIn{};
};

}  // namespace

TEST_F(StringTableTest, FreshTableHoldsEveryBuiltInTextBeforeAnyInit) {
    EXPECT_EQ(t.NETWORK_CANNOT_CONNECT, "网络不太给力呀，亲！");
    EXPECT_EQ(t.LOGIN_FAIL_REFUSED_BY_SERVER, "一定混入了不好的东西，\n服务器才委婉的拒绝了您！");
    EXPECT_EQ(t.UI_CONFIRM_BTN_TXT, "确定");
    // Odd spellings are part of the keys.
    EXPECT_EQ(t.text("FRIEND_STATUS_ADD_FRIENDlIST__ALREADY"), &t.FRIEND_STATUS_ADD_FRIENDlIST__ALREADY);
    // text() returns the address of the field, or null for an unknown key; getValue() returns the
    // text itself, or an empty string for an unknown key.
    for (const char* k : {"PLATFORM_MSG_NEW_VERSION_COMFIRM_BUTTON", "STORYLINE_CHANLLENGE_TIMES_RUNOUT",
                          "HERO_EXCHANGE_FRAGEMENT_SUCCESS", "UI_AREAN_FIGHT_RESULT_DAMAGE"})
        EXPECT_NE(t.text(k), nullptr) << k;
    EXPECT_EQ(t.text("FRIEND_STATUS_ADD_FRIENDLIST__ALREADY"), nullptr);  // the key is case-sensitive
    EXPECT_EQ(t.getValue("NO_SUCH_KEY"), "");

    // Blanks at either end belong to the text.
    EXPECT_EQ(t.SOCIETY_SYSTEM_INFO_CREATE.front(), ' ');
    EXPECT_EQ(t.UI_PUBENTRANCE_FREE_TIME_CD.front(), ' ');
    EXPECT_EQ(t.ASTROLABE_NO_ACTIVATION_POINT_DESC.front(), '\n');
    for (const std::string* s : {&t.UI_BONUS_FRIENDS_RECEIVE_ENERGY_TIMES, &t.SOCIETY_RELEASE_HELP_TIME_NOT_ENOUGH,
                                 &t.UI_BATTLE_CHAT_04, &t.UI_ARTIFACTINST_QUICK_BATTLE_LAST_TIME_TXT,
                                 &t.UI_BLACKMARKET_LAST_TIME})
        EXPECT_EQ(s->back(), ' ') << *s;
}

TEST_F(StringTableTest, KeysAreUniqueWellFormedAndTextsNeverEmpty) {
    const auto fields = StringTableChs::fieldList();
    // The table holds the keys of the screens and messages built so far; each feature brings its own.
    std::set<std::string_view> seen;
    const std::regex keyForm("[A-Z0-9_]+");
    // Tokens in their three forms; within one text each occurs once and none begins another.
    const std::regex token(R"(\{[A-Za-z_]+\}|\[\$[A-Za-z]+\]|\$[A-Za-z]+)");
    for (const auto& f : fields) {
        // insert() reports false for a name already seen, which is how a duplicate key is caught.
        EXPECT_TRUE(seen.insert(f.name).second) << f.name;
        const std::string name(f.name);
        // The one key with a lower-case letter; the pattern allows capitals, digits and
        // underscores only.
        if (name != "FRIEND_STATUS_ADD_FRIENDlIST__ALREADY") {
            EXPECT_TRUE(std::regex_match(name, keyForm)) << name;
        }
        const std::string& text = builtIn.*f.member;
        EXPECT_FALSE(text.empty()) << name;
        ASSERT_NE(StringTableChs::findField(f.name), nullptr) << name;
        // The lookup must lead to the same member as the list, otherwise a word for one key would
        // end up in another field.
        EXPECT_EQ(StringTableChs::findField(f.name)->member, f.member) << name;
        std::vector<std::string> found;
        // A bracketed token such as [$minute] is matched whole from its bracket, so it is not also
        // collected as a bare $minute.
        for (std::sregex_iterator it(text.begin(), text.end(), token), end; it != end; ++it) found.push_back(it->str());
        for (size_t i = 0; i < found.size(); ++i)
            for (size_t j = 0; j < found.size(); ++j)
                if (i != j) {
                    // rfind with position 0 returns 0 only when found[j] begins with found[i].
                    // With $num and $number in one text, filling $num with 4 could turn $number
                    // into 4ber. A token that occurs twice fails as well, since the two are equal.
                    EXPECT_NE(found[j].rfind(found[i], 0), 0u) << name << ": " << found[i] << " / " << found[j];
                }
    }
}

TEST_F(StringTableTest, ReplaceString2ReplacesFirstOccurrencesPairByPair) {
    struct Case {
        const char* what;
        std::string got;
        std::string want;
    };
    // Pairs are applied from left to right to the text as it stands, each to the first occurrence
    // only. So {a} becomes {b}! and the next pair makes it x!. A missing or null value writes the
    // word null, and a token the text lacks changes nothing.
    const std::string queue = t.LOGIN_QUEUE_TIPS_TIME;
    const std::string doubleBonus = t.UI_ACTIVITY_BATTLE_LIST_DOUBLE_BONUS;
    const Case cases[] = {
        {"numbers in place of both tokens", StringTableManager::replaceString2(queue, "{amount}", 12, "{time}", 3),
         "前面有12玩家等候中，预估时间为3分钟，请耐心等候"},
        {"token the text lacks", StringTableManager::replaceString2(queue, "{level}", 5), queue},
        {"token without value", StringTableManager::replaceString2(queue, "{amount}"),
         "前面有null玩家等候中，预估时间为{time}分钟，请耐心等候"},
        {"null value", StringTableManager::replaceString2(std::string("a{x}b"), "{x}", nullptr), "anullb"},
        {"no pairs", StringTableManager::replaceString2(queue), queue},
        {"first occurrence only", StringTableManager::replaceString2(std::string("{n}-{n}"), "{n}", "7"), "7-{n}"},
        {"a value is changed by a later pair", StringTableManager::replaceString2("{a}", "{a}", "{b}!", "{b}", "x"),
         "x!"},
        {"$num is not found inside $needNum",
         StringTableManager::replaceString2(doubleBonus, "$num", 4, "$needNum", 2, "$name", "药水"),
         "激活双倍奖励，消耗药水*2（现有4个）"},
        {"case-sensitive", StringTableManager::replaceString2(std::string("$Num $num"), "$num", 1), "$Num 1"},
        {"non-integral number", StringTableManager::replaceString2("$pct%", "$pct", 12.5), "12.5%"},
        {"integral double has no fraction", StringTableManager::replaceString2("$v", "$v", 3000000000.0),
         "3000000000"},
        {"empty token matches nothing", StringTableManager::replaceString2("abc", "", "x"), "abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    // A missing text stays missing and does not become an empty string.
    EXPECT_EQ(StringTableManager::replaceString2(std::optional<std::string>(), "{a}", 1), std::nullopt);
}

TEST_F(StringTableTest, EscapedPlayerTextIsNotFilledByLaterPairs) {
    struct Case {
        std::string name;
        std::string want;  // after unescaping
    };
    const Case cases[] = {
        {"{zoneName}", "{zoneName}@S1 {zoneName}"},  // the zone pair finds the text's own token, not the name's
        {"$num", "$num@S1 {zoneName}"},
        {"[$minute]", "[$minute]@S1 {zoneName}"},
    };
    for (const auto& c : cases) {
        // The first pair inserts the escaped name, in which later pairs find no token. {zoneName}
        // then fills the first real token after the @, and the second one stays because a pair
        // fills one occurrence. Without escaping, a player called {zoneName} would appear as S1.
        const std::string filled = StringTableManager::replaceString2(
            "{userName}@{zoneName} {zoneName}", "{userName}", TextEscape::escape(c.name), "{zoneName}", "S1", "$num", 5,
            "[$minute]", 9);
        EXPECT_EQ(TextEscape::unescape(filled), c.want) << c.name;
    }
}

TEST_F(StringTableTest, ReplaceStringWalksTheMapInItsOrderAndSkipsNullValues) {
    const std::vector<std::pair<std::string, TextArg>> map = {{"{a}", "{b}"}, {"{b}", 2}, {"{c}", nullptr}};
    // {a} gives "{b} {b} {c}", then {b} fills the first of the two, giving "2 {b} {c}". The null
    // value leaves {c} in place, whereas replaceString2 would write null there.
    EXPECT_EQ(StringTableManager::replaceString(std::string("{a} {b} {c}"), &map), "2 {b} {c}");
    EXPECT_EQ(StringTableManager::replaceString(std::string("{a}"), nullptr), "{a}");
    EXPECT_EQ(StringTableManager::replaceString(std::nullopt, &map), std::nullopt);
}

TEST_F(StringTableTest, InitAppliesTheLanguagesWordsOverTheBuiltInTexts) {
    test::LogCapture log;
    Words en;
    const char* keys[] = {"COMMON_SUCCESS", "COMMON_FAIL", "COMMON_CASH", "COMMON_MONEY", "COMMON_HOUR",
                          "COMMON_MINUTE", "COMMON_SECOND", "UNKNOWN_ERROR", "UI_CONFIRM_BTN_TXT", "UI_CANCEL_BTN_TXT"};
    // Ten keys get a word that contains the key itself, so the loop below can tell for each field
    // whether it was replaced by its own word or kept its built-in text.
    for (const char* k : keys) en[k] = std::string("en:") + k;
    installWords({record("en", en)});
    initAs("en");
    EXPECT_EQ(StringTableManager::language(), "en");
    EXPECT_TRUE(log.has("current language:en"));
    EXPECT_TRUE(log.has("design data found!"));
    EXPECT_TRUE(log.has("word not found, language:en fieldName:NETWORK_CANNOT_CONNECT default:网络不太给力呀，亲！"));
    for (const auto& f : StringTableChs::fieldList()) {
        const bool named = en.count(std::string(f.name)) > 0;
        EXPECT_EQ(t.*f.member, named ? "en:" + std::string(f.name) : builtIn.*f.member) << f.name;
    }
}

TEST_F(StringTableTest, LanguageSwitchesAndTheAllRecord) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<StringTableData>> records;
        std::vector<std::string> languages;  // init runs once per language, in order
        // The three expected texts after the last language has run; c0, x0 and f0 below are the
        // built-in ones, for fields that must not change.
        std::string confirm, cancel, fail;   // UI_CONFIRM_BTN_TXT, UI_CANCEL_BTN_TXT, COMMON_FAIL afterwards
    };
    const std::string c0 = builtIn.UI_CONFIRM_BTN_TXT, x0 = builtIn.UI_CANCEL_BTN_TXT, f0 = builtIn.COMMON_FAIL;
    const Case cases[] = {
        {"empty language is zh-CN and takes the zh-CN words",
         {record("zh-CN", {{"UI_CONFIRM_BTN_TXT", std::string("好")}})}, {""}, "好", x0, f0},
        {"all serves zh-CN too", {record("all", {{"COMMON_FAIL", std::string("all-fail")}})}, {"zh-CN"}, c0, x0,
         "all-fail"},
        {"an own record wins over all",
         {record("all", {{"COMMON_FAIL", std::string("all")}}), record("en", {{"COMMON_FAIL", std::string("en")}})},
         {"en"}, c0, x0, "en"},
        {"en without a record takes all", {record("all", {{"UI_CANCEL_BTN_TXT", std::string("Cancel")}})}, {"en"},
         c0, "Cancel", f0},
        {"blanks around the language are ignored", {record("en", {{"COMMON_FAIL", std::string("Fail")}})},
         {" en "}, c0, x0, "Fail"},
        {"back to zh-CN restores every built-in text",
         {record("en", {{"UI_CONFIRM_BTN_TXT", std::string("OK")}, {"COMMON_FAIL", std::string("Fail")}}),
          record("zh-CN", {{"COMMON_FAIL", std::string("失败!")}})},
         {"en", "zh-CN"}, c0, x0, "失败!"},
        {"a key the next language lacks keeps the previous run's text",
         {record("en", {{"UI_CONFIRM_BTN_TXT", std::string("OK")}, {"COMMON_FAIL", std::string("Fail")}}),
          record("fr", {{"COMMON_FAIL", std::string("Échec")}})},
         {"en", "fr"}, "OK", x0, "Échec"},
        {"number and flag words are stored as their text",
         {record("en", {{"UI_CONFIRM_BTN_TXT", 12}, {"UI_CANCEL_BTN_TXT", 2.5}, {"COMMON_FAIL", true}})}, {"en"},
         "12", "2.5", "true"},
        {"null words leave the field as it is", {record("en", {{"UI_CONFIRM_BTN_TXT", amf::Null{}}})}, {"en"}, c0,
         x0, f0},
    };
    // reset() separates the cases, but not the languages within a case. A run for zh-CN first
    // restores the built-in texts and then applies its words; en and fr have no such class, so
    // after en and then fr the confirm text is still OK.
    for (const auto& c : cases) {
        reset();
        installWords(c.records);
        for (const auto& l : c.languages) initAs(l);
        EXPECT_EQ(t.UI_CONFIRM_BTN_TXT, c.confirm) << c.what;
        EXPECT_EQ(t.UI_CANCEL_BTN_TXT, c.cancel) << c.what;
        EXPECT_EQ(t.COMMON_FAIL, c.fail) << c.what;
    }
}

TEST_F(StringTableTest, WithoutWordsTableZhCnStillRestoresBuiltInTexts) {
    test::LogCapture log;
    // The field is changed by hand so that the restored text can be told from one that was not
    // touched.
    t.COMMON_FAIL = "changed";
    initAs("zh-CN");
    EXPECT_EQ(t.COMMON_FAIL, builtIn.COMMON_FAIL);
    EXPECT_TRUE(log.has("program data found! language:zh-CN class:vt::StringTableChs"));
    EXPECT_FALSE(log.has("design data found!"));

    t.COMMON_FAIL = "changed";
    // For en there is neither a class nor a record, so even the changed text stays, and the
    // missing words are not an error.
    initAs("en");  // no class and no words for en: nothing changes, nothing is reported
    EXPECT_EQ(t.COMMON_FAIL, "changed");
    EXPECT_FALSE(log.has("[ERROR]"));
}

TEST_F(StringTableTest, LanguageClassWithoutATextKeepsTheFieldAndReportsIt) {
    // dict() maps a language to a function that makes its text class. This one has an empty
    // COMMON_FAIL, which counts as a missing word: the field keeps its text and a single error
    // names the language, the key and the text kept.
    StringTableManager::dict()["xx"] = [] {
        auto st = std::make_unique<StringTableChs>();
        st->COMMON_FAIL.clear();
        st->COMMON_SUCCESS = "xx-ok";
        return st;
    };
    test::LogCapture log(false);
    t.COMMON_FAIL = "kept";
    initAs("xx");
    EXPECT_EQ(t.COMMON_FAIL, "kept");
    EXPECT_EQ(t.COMMON_SUCCESS, "xx-ok");
    EXPECT_EQ(log.count("[ERROR]"), 1u);
    EXPECT_TRUE(log.has("word not found, language:xx fieldName:COMMON_FAIL default:kept"));
}

// A default text says what its key stands for on the screen that shows it: a button that dismantles does not
// read "sell", a hint about attributes does not speak of levels.
TEST_F(StringTableTest, DefaultTextsSayWhatTheirKeysMean) {
    struct Case {
        const char* key;
        const char* says;
        const char* never;
    };
    const Case cases[] = {
        {"UI_TRINKET_SELL_BTN", "分解", "出售"},
        {"UI_TRINKET_TRANSFER_INTRO", "随机属性", "强化"},
        {"UI_TRINKET_TRANSFER_REDAY", "属性", "放入"},
        {"UI_TRINKET_EQUIP_HERO_LEVEL", "英雄等级不足", "穿戴"},
        {"UI_HERO_FAVOUR_DEVELOP_TXT", "赠送", "培养"},
        {"UI_ASTROLABE_POINT_PROP", "章节", "阵眼"},
        {"HERO_LEVEL_UP_FAIL_OVER_USER_LEVEL_0", "日常任务", "{level}"},
        {"UI_ACTIVITY_CASH_SIGN_INPOUR02", "豪华大礼", "$num"},
        {"UI_ACTIVITY_CASH_SIGN_TIPS", "签到", "$num"},
    };
    // Each text must contain the first word and must not contain the second. getValue returns an
    // empty string for an unknown key, so a renamed key fails the first check instead of passing
    // unnoticed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string v = t.getValue(c.key);
        EXPECT_NE(v.find(c.says), std::string::npos) << v;
        EXPECT_EQ(v.find(c.never), std::string::npos) << v;
    }
}
