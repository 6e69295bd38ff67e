// Writes a few well-formed inputs for every fuzz target into CORPUS/<target>/ (made by our own code, as the
// tests make their fixtures), so that each run starts from inputs that reach deep into its decoder.
// Usage: fuzz_seeds CORPUS_DIR. Existing corpus files are kept.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "HandlerTable.h"
#include "PlayerStore.h"
#include "battle/flow/msg/FightRecordClasses.h"
#include "battle/flow/msg/FightSequence.h"
#include "battle/flow/msg/ResultInfoBuffTriggered.h"
#include "battle/flow/msg/ResultInfoKillMonster.h"
#include "battle/flow/msg/ResultInfoMove.h"
#include "battle/flow/msg/ResultInfoNewMonster.h"
#include "core/base/RandomBox.h"
#include "core/base/TimeRange.h"
#include "core/data/XMLInfo.h"
#include "core/data/XmlDocument.h"
#include "display/MotionXml.h"
#include "display/anim/InfoMultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "features/arena/RankMessages.h"
#include "features/guild/SocietyMessages.h"
#include "features/school/SchoolMessages.h"
#include "features/trial/ArtifactBattleMessages.h"
#include "model/wire/ModelTypes.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"
#include "platform/zip/Zip.h"
#include "support/TestMessages.h"

using namespace vt;
using Bytes = std::vector<uint8_t>;

namespace {

// Set from the command line in main before the first put, which builds every output path from it.
std::filesystem::path root;

// The "seed-" prefix keeps these files apart from corpus entries with other names. Opening the
// stream truncates, so a second run rewrites its own seeds and leaves the other files in the
// folder alone.
void put(const std::string& target, const std::string& name, const Bytes& bytes) {
    auto dir = root / target;
    std::filesystem::create_directories(dir);
    // Binary mode matters because the seeds hold raw bytes and deliberate "\r\n" pairs, which a
    // text stream may translate on some platforms.
    std::ofstream(dir / ("seed-" + name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                  static_cast<std::streamsize>(bytes.size()));
}
// Copies by the string's length, without a closing zero, so a zero byte inside the text is written
// like any other character.
void put(const std::string& target, const std::string& name, const std::string& text) {
    put(target, name, Bytes(text.begin(), text.end()));
}
// Puts a selector byte in front of the payload. The payload is taken by value, so a caller can use
// the same bytes again under another selector, as main does with the design table and the motion
// cache.
Bytes with(uint8_t first, Bytes rest) {
    rest.insert(rest.begin(), first);
    return rest;
}
Bytes with(uint8_t first, const std::string& rest) { return with(first, Bytes(rest.begin(), rest.end())); }

// Class-named or anonymous ("") object. The dynamic flag is set after construction from whether
// the members list is empty, so an object without such members is marked as not dynamic.
amf::Value obj(const std::string& cls, amf::Members sealed, amf::Members dyn = {}) {
    auto o = amf::makeObject(cls, std::move(sealed), std::move(dyn));
    o->setDynamic(!o->members.empty());
    return amf::Value(o);
}

// Three keyframes at 0, 4 and 8 within a duration of 9, so the last index is still below the
// duration. Between them they carry a rotation with an alpha change, a move with a blend mode, and
// a blank frame.
const std::string kMotion = test::motionXml(
    "x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\" symbolName=\"anim/a\"",
    {{"index=\"0\" tweenSnap=\"true\" rotation=\"10\" rotateDirection=\"cw\" rotateTimes=\"1\"", "alphaMultiplier=\"0.5\""},
     {"index=\"4\" x=\"40\" blendMode=\"add\""}, {"index=\"8\" blank=\"true\""}},
    "duration=\"9\"");
// One layer of each sort: a plain one, one that refers to other content by name, and a dummy. The
// names "top", "sub" and "inner" are the keys the movie seed below uses for its maps, and they
// must stay in step with them.
const std::string kConfig =
    "<Document><Layer name=\"top\"/><Layer name=\"sub\" ani_content=\"inner\"/><Layer name=\"p\" dummy=\"1\"/></Document>";

// Empties the xml member once the constructor has read the tree, so the record keeps what was
// derived from the source and not the source itself. The movie's own config below is built without
// this step.
XMLInfoPtr info(const std::string& xml) {
    auto i = std::make_shared<XMLInfo>(XmlDocument::parse(xml)->root());
    i->xml = XmlNode{};
    return i;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds CORPUS_DIR\n";
        return 2;
    }
    // The folder and the class registrations come before any seed is made: put needs the folder,
    // and AMF names a typed object by its registered alias.
    root = argv[1];
    RandomBox::registerClassAlias();
    TimeRange::registerClassAlias();
    UIXmlInfoManager::init(false);
    test::registerTestMessages();

    // Generic values of every kind, shared references and a dictionary included.
    auto shared = amf::makeArray({1, 2.5, "two"});
    // One number key and one text key. The value under "k" is the same array object that the list
    // below holds twice more, so the reference crosses from the list into the dictionary.
    auto dict = std::make_shared<amf::Dictionary>();
    dict->entries = {{amf::Value(1), amf::Value("one")}, {amf::Value("k"), amf::Value(shared)}};
    auto vi = std::make_shared<amf::VectorInt>();
    vi->items = {1, -2, 3};
    auto bytes = std::make_shared<amf::ByteArray>();
    bytes->data = {0, 1, 2, 255};
    // The array appears twice in a row so that the second can be written as a reference to the
    // first. Among the plain values, 1e300 is far beyond any integer form and has to travel as a
    // double.
    const amf::Value rich(amf::makeArray({amf::Value(shared), amf::Value(shared), obj("", {{"a", 1}}, {{"b", "x"}}),
                                          obj("some.Class", {{"when", amf::Date{1e12}}}), amf::Value(dict),
                                          amf::Value(vi), amf::Value(bytes), amf::Xml{"<x a=\"1\"/>", true},
                                          amf::Null{}, true, -7, 1e300}));
    put("fuzz_amf_value", "rich", amf::encode(rich));
    // Joins two complete encodings, "first" and then the rich list, so the input still has bytes
    // left once one value has been read.
    put("fuzz_amf_value", "two-values", [&] {
        auto b = amf::encode(amf::Value("first"));
        auto c = amf::encode(rich);
        b.insert(b.end(), c.begin(), c.end());
        return b;
    }());

    // Typed records: the fuzz record's members by name, and the framework's records.
    auto leaf = obj("fuzz.Leaf", {{"id", 3}, {"name", "leaf"}});
    // The leaf is one object used in five places: alone, twice in the list, and once in each of
    // two maps. Maps are written as anonymous objects with dynamic members, so the key for id 3 is
    // the text "3". The child sets only its name, which leaves its other members absent.
    put("fuzz_amf_typed", "everything",
        with(0, amf::encode(obj("fuzz.Everything",
                                {{"flag", true}, {"u", 7}, {"big", 1e12}, {"amount", 2.5}, {"name", "n"},
                                 {"any", amf::Value(shared)}, {"when", amf::Date{5}},
                                 {"list", amf::Value(amf::makeArray({1, 2}))},
                                 {"grid", amf::Value(amf::makeArray({amf::Value(amf::makeArray({"a", "b"}))}))},
                                 {"leaf", leaf}, {"child", obj("fuzz.Everything", {{"name", "kid"}})},
                                 {"open", obj("fuzz.Open", {{"a", 1}, {"extra", 2}})},
                                 {"leaves", amf::Value(amf::makeArray({leaf, leaf}))},
                                 {"counts", obj("", {}, {{"gold", 5}})}, {"byId", obj("", {}, {{"3", leaf}})},
                                 {"blob", amf::Value(bytes)}, {"maybe", obj("", {}, {{"x", leaf}})}}))));
    auto range = std::make_shared<TimeRange>();
    range->week = "1,3,5";
    range->hour = "0/6";
    range->minute = "30";
    range->duration = 90;
    // The selector numbers the records of this target in turn: 0 for the fuzz record above, 1 for
    // the time range, 2 for the box, 3 for the XML info, 4 for the movie and 5 for the cache.
    put("fuzz_amf_typed", "time-range", with(1, amf::encode(amf::Value(std::static_pointer_cast<amf::Typed>(range)))));
    auto box = std::make_shared<RandomBox>();
    // One entry is text and the other a number, so both kinds of boxed value are encoded. The same
    // box is used again in the design table.
    box->insert(amf::Value("gold"), 10);
    box->insert(amf::Value(7), 30);
    put("fuzz_amf_typed", "random-box", with(2, amf::encode(amf::Value(std::static_pointer_cast<amf::Typed>(box)))));
    // This single motion object is shared by the movie, its inner movie, the cache and the design
    // table, so the larger seeds contain repeated references to it.
    auto motion = info(kMotion);
    put("fuzz_amf_typed", "xml-info", with(3, amf::encode(amf::Value(std::static_pointer_cast<amf::Typed>(motion)))));
    auto movie = std::make_shared<InfoMultiLayerMc>();
    // Built directly, not through info(), so the xml member is left as the constructor set it. The
    // seed thus holds configs made both ways.
    movie->xmlInfoConfig = std::make_shared<XMLInfo>(XmlDocument::parse(kConfig)->root(), false);
    movie->mapLayers = {{"top", motion}, {"sub", motion}};
    auto inner = std::make_shared<InfoMultiLayerMc>();
    inner->xmlInfoConfig = info("<Document><Layer name=\"a\"/></Document>");
    inner->mapLayers = {{"a", motion}};
    // The key has to equal the ani_content of layer "sub" in kConfig. Otherwise the layer would
    // name content that the movie does not hold.
    movie->mapInfoSubMc = {{"inner", inner}};
    put("fuzz_amf_typed", "movie", with(4, amf::encode(amf::Value(std::static_pointer_cast<amf::Typed>(movie)))));
    auto cache = std::make_shared<UIXmlInfoManager>();
    cache->mapCommonInfo = {{"panel_fade_in.xml", motion}};
    cache->mapCommonInfoMulti = {{"panel_home", movie}};
    // Encoded once and kept, because the same bytes also serve as the snapshot seed of the design
    // target.
    const Bytes cacheBytes = amf::encode(amf::Value(std::static_pointer_cast<amf::Typed>(cache)));
    put("fuzz_amf_typed", "motion-cache", with(5, cacheBytes));

    // Server frames: two messages, an unregistered number and a frame of nothing.
    Bytes frames;
    for (const amf::Value& v : {test::serverObject("1022005", 1022005, {{"goodsId", amf::Value(4)}, {"note", amf::Value("n")}}),
                                test::serverObject("1022002", 1022002, {{"code", amf::Value(17)}}),
                                test::serverObject("1099001", 1099001)}) {
        auto body = amf::encode(v);
        uint32_t n = uint32_t(body.size());
        // Each body is preceded by its length as four bytes, highest first: a body of 300 bytes
        // gets 0, 0, 1, 44. The length does not count these four bytes.
        frames.insert(frames.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
        frames.insert(frames.end(), body.begin(), body.end());
    }
    // A length of zero with no body after it, which is the smallest complete frame.
    frames.insert(frames.end(), {0, 0, 0, 0});
    put("fuzz_link_frames", "frames", frames);

    // Fight-record sequences: as sent (compressed) and as the record reader sees them (the target compresses).
    registerFightRecordClasses();
    auto move = std::make_shared<ResultInfoMove>();
    // All four records keep their default values. The one list feeds both seeds below, so the
    // zipped and the plain input describe the same sequence.
    std::vector<ResultInfoPtr> records{move, std::make_shared<ResultInfoNewMonster>(),
                                       std::make_shared<ResultInfoBuffTriggered>(),
                                       std::make_shared<ResultInfoKillMonster>()};
    put("fuzz_fight_sequence", "zipped", with(0, FightSequence::zip(records)));
    std::vector<amf::Value> plain;
    // Each record is cast to the common base first, since the array takes generic values and not
    // record pointers.
    for (const auto& r : records) plain.emplace_back(std::static_pointer_cast<amf::Typed>(r));
    put("fuzz_fight_sequence", "plain", with(1, amf::encode(amf::Value(amf::makeArray(plain)))));

    // Zone requests: a default body of every request class the server has a handler for.
    ModelTypes::registerAll();
    const auto handlers = zone::HandlerTable::all();
    // Tries each number from 1,000,000 to 1,099,999 and skips those without a handler, so a newly
    // added handler in this range gets a seed without a change here.
    for (int32_t num = 1'000'000; num < 1'100'000; ++num) {
        if (!handlers.find(num)) continue;
        const auto* cls = amf::ClassRegistry::instance().find(std::to_string(num));
        // The registry is searched by the number written as text. Where no class is found, an
        // empty object of that name is encoded, so the handler's number still gets an input.
        amf::Value body = cls ? amf::Value(cls->make()) : obj(std::to_string(num), {});
        put("fuzz_zone_requests", std::to_string(num), amf::encode(body));
    }
    // The newer features' requests with the sample content's ids, so that a run starts past their first
    // look-up: a trial fight and mop-up of chapter "at01", choices of school event "s001", each ranking list,
    // a bounty post and a help.
    auto request = [](const std::string& name, const std::shared_ptr<amf::Typed>& m) {
        // These names are words while the loop above uses bare numbers, so no request written here
        // replaces a default body.
        put("fuzz_zone_requests", name, amf::encode(amf::Value(m)));
    };
    // Two difficulties with two requests each give four seeds, from trial-fight-1 to
    // trial-mopup-2.
    for (int32_t difficulty : {1, 2}) {
        auto fight = std::make_shared<CArtifactBattleRewardRequest>();
        fight->entranceId = "at01";
        fight->difficulty = difficulty;
        request("trial-fight-" + std::to_string(difficulty), fight);
        auto mopUp = std::make_shared<CArtifactBattleMopUpRequest>();
        mopUp->entranceId = "at01";
        mopUp->difficulty = difficulty;
        request("trial-mopup-" + std::to_string(difficulty), mopUp);
    }
    for (const char* param : {"", "0", "1", "3"}) {
        auto choice = std::make_shared<CSchoolExecuteEventRequest>();
        choice->eventId = "s001";
        // The empty choice leaves param at its default instead of assigning "", so the set also
        // covers a request where the member was never filled. Its file name simply ends after the
        // dash.
        if (*param) choice->param = param;
        request(std::string("school-s001-") + param, choice);
    }
    for (const char* type : {"0", "1", "3"}) {
        auto rank = std::make_shared<CRankInitRequest>();
        rank->typeId = type;
        request(std::string("rank-") + type, rank);
    }
    auto post = std::make_shared<CSocietyReleaseHelpRequest>();
    post->taskHeroId = "h001";
    request("bounty-post", post);
    auto help = std::make_shared<CSoicetyHelpOtherRequest>();
    help->releaseHelpUserId = "100001";
    request("bounty-help", help);

    // Mixes the line forms on purpose: a bare word, a comment, name=value pairs, a bare version,
    // and a last line that ends in "\r\n" where the others end in "\n".
    put("fuzz_lists", "version-file", "android\n# platforms\nandroid=1.2.10\nios=1.2.9\n1.0.0\r\n");
    // Holds an empty line between two paths, both line endings, a comment and a bare version.
    put("fuzz_lists", "res-list", "ui_assets/a.png\r\n\r\nui_assets/b.xml\n#skip\n2.0.0.1\n");

    // The first region has only the basic attributes. The second adds rotation and a frame with
    // negative offsets, so the optional attributes are read as well.
    put("fuzz_atlas_xml", "atlas",
        "<TextureAtlas imagePath=\"a.png\"><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"10\" height=\"12\"/>"
        "<SubTexture name=\"b\" x=\"10\" y=\"0\" width=\"20\" height=\"8\" frameX=\"-1\" frameY=\"-2\" frameWidth=\"22\""
        " frameHeight=\"12\" rotated=\"true\"/></TextureAtlas>");

    put("fuzz_motion", "motion", with(1, kMotion));
    // The zero byte separates the config from the motion. It is built as a one-character string
    // because a "\0" literal would convert to an empty string and the two documents would run
    // together.
    put("fuzz_motion", "movie", with(0, kConfig + std::string(1, '\0') + kMotion));

    {  // design tables with boxes, schedules and XML infos; the motion cache's snapshot
        // Both rows point to the same box, schedule and motion, so the second row can refer back
        // to objects already written in the first. The rows are keyed "0" and "1", equal to their
        // ids.
        amf::Members records;
        for (int i = 0; i < 2; ++i)
            records.emplace_back(std::to_string(i), obj("fuzz.EventData", {{"id", std::to_string(i)},
                                                                          {"rewards", amf::Value(std::static_pointer_cast<amf::Typed>(box))},
                                                                          {"openTime", amf::Value(std::static_pointer_cast<amf::Typed>(range))},
                                                                          {"layout", amf::Value(std::static_pointer_cast<amf::Typed>(motion))}}));
        const Bytes table = amf::encode(obj("fuzz.EventContainer", {{"mapDesignData", obj("", {}, records)}}));
        // The same table goes in twice, compressed under selector 0 and plain under 1. Mutations
        // of the plain form change the table's content directly instead of mostly breaking the
        // compression.
        put("fuzz_design", "table-zlib", with(0, zip::compress(table)));
        put("fuzz_design", "table", with(1, table));
        put("fuzz_design", "snapshot", with(2, cacheBytes));
    }

    {  // the zone store's log as a store of two accounts leaves it, and a recipe of three frames, the last two commits
        const auto folder = std::filesystem::temp_directory_path() / "vantor-fuzz-seeds-store";
        // Removes what an interrupted earlier run may have left, so that the log describes just
        // the two accounts created here.
        std::filesystem::remove_all(folder);
        {
            zone::PlayerStore store(folder.string(), false);
            for (const char* id : {"p", "q"}) {
                store.create(id);
                // Committing inside the loop gives each account a commit of its own, so the log
                // holds more than one.
                store.commitLoose();
            }
            // Read while the store is still open: SQLite normally folds its write-ahead log into
            // the database and deletes it when the last connection closes. The inner block then
            // closes the file and the store before the folder is removed.
            std::ifstream in(folder / "zone.db-wal", std::ios::binary);
            put("fuzz_store_log", "log", with(0, Bytes(std::istreambuf_iterator<char>(in), {})));
        }
        std::filesystem::remove_all(folder);
        Bytes recipe = {0, 0, 0, 0, 1, 0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0};
        for (uint8_t flags : {0, 1, 1}) {
            // Each frame is 19 bytes, and its second byte follows the flag: 2 for flag 0 and 3 for
            // flag 1. With the 13 bytes before the frames and the single zero after them, the
            // recipe is 13 + 3 * 19 + 1 = 71 bytes.
            const Bytes frame = {flags, uint8_t(2 + flags), 0x5a, 0, 1, 128, 2, 255, 3, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
            recipe.insert(recipe.end(), frame.begin(), frame.end());
        }
        recipe.push_back(0);
        put("fuzz_store_log", "recipe", with(1, recipe));
    }

    // An anonymous object with only dynamic members, one each of a boolean, a text and a fraction.
    // One key contains "@", so keys are not limited to identifiers.
    put("fuzz_settings", "store",
        amf::encode(obj("", {}, {{"music", true}, {"10001@lastZone", "zone_7"}, {"volume", 0.5}})));

    // Three frames: a plain one, a rotated one and a trimmed one. The trimmed frame keeps 20 by 10
    // pixels at offset 5, 6 of a 40 by 30 source, which leaves 15 empty pixels on the right and 14
    // below.
    put("fuzz_sprite_json", "sheet",
        R"({"frames":[{"filename":"plain","frame":{"x":1,"y":2,"w":30,"h":40},"sourceSize":{"w":30,"h":40}},)"
        R"({"filename":"turned","rotated":true,"frame":{"x":4,"y":8,"w":30,"h":50},"sourceSize":{"w":30,"h":50}},)"
        R"({"filename":"trim","trimmed":true,"frame":{"x":100,"y":50,"w":20,"h":10},)"
        R"("spriteSourceSize":{"x":5,"y":6,"w":20,"h":10},"sourceSize":{"w":40,"h":30}}],"meta":{"image":"s.png"}})");
    return 0;
}
