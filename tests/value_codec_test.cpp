// The typed value codec of saved games: the exact line form of every kind,
// round trips, and what bad lines from a save file read back as.
#include "save/value_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "scene/depth_sort_rule.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "scene/record_orders.h"
#include "scene/small_records.h"
#include "script/flow.h"
#include "script/task.h"
#include "support/engine_world.h"
#include "ui/block.h"
#include "ui/block_admin.h"
#include "ui/voice.h"

namespace save {
// Readable failures: the kind's position in the value type, and numbers and texts.
void PrintTo(const SaveValue& v, std::ostream* os)
{
    *os << "kind#" << v.value.index();
    if (const double* n = v.get<double>()) *os << " " << *n;
    if (const std::string* t = v.get<std::string>()) *os << " \"" << *t << "\"";
    if (const SaveList* l = v.get<SaveList>()) *os << " list of " << l->size();
}
}  // namespace save

namespace {

using save::Decoded;
using save::FunctionValue;
using save::SaveList;
using save::SaveSerializer;
using save::SaveValue;
using save::Unset;
using save::Unwritable;

// An engine whose registries hold a few objects of every referable class,
// and a small clip tree under the document root:
//   root > mcCuartoInicio > mcBanca > mcGraph, and root > mcPopUp.
class ValueCodecTest : public ::testing::Test {
protected:
    ValueCodecTest()
    {
        Engine& e = world.engine;
        for (int i = 0; i < 3; ++i) {
            auto scene = std::make_unique<Escena>(e, "ESCENA" + std::to_string(i), nullptr, "");
            Escena* s = scene.get();
            s->Index = e.Scenes.add(std::move(scene));
            scenes.push_back(s);
            auto item = std::make_unique<objItem>(e, nullptr, "ITEM" + std::to_string(i), "OBJECT");
            objItem* it = item.get();
            it->Index = e.Items.add(std::move(item));
            items.push_back(it);
        }
        for (int i = 0; i < 2; ++i) {
            flows.push_back(std::make_unique<Flow>("FLOW" + std::to_string(i)));
            flows.back()->Index = e.Friends.add(flows.back().get());
        }
        for (int i = 0; i < 5; ++i) {
            tasks.push_back(std::make_unique<Task>("T" + std::to_string(i), "WAIT", "", "", nullptr, ""));
            tasks.back()->Index = e.Tasks.add(tasks.back().get());
        }
        voice = addTo(e.Voices, std::make_unique<VoiceAnimator>());
        rule = addTo(e.SortRules, std::make_unique<DepthSortRule>("REGLA", scenes[0]));
        dialog = addTo(e.Dialogs, std::make_unique<VoiceDialog>());
        gesture = addTo(e.Gestures, std::make_unique<Gesture>());
        character = addTo(e.MovieCharacters, std::make_unique<MovieCharacterRecord>());
        e.SceneGroups.add(std::make_unique<SceneGroup>("GRUPO0"));
        e.SceneGroups.add(std::make_unique<SceneGroup>("GRUPO1"));
        group = e.SceneGroups[2];
        e.DialogManager = &dialogs;
        block = addTo(dialogs.Blocks, std::make_unique<Block>());

        cuarto = root()->addChild(platform::Clip::create("mcCuartoInicio"));
        banca = cuarto->addChild(platform::Clip::create("mcBanca"));
        graph = banca->addChild(platform::Clip::create("mcGraph"));
        popUp = root()->addChild(platform::Clip::create("mcPopUp"));
    }
    ~ValueCodecTest() override { world.engine.DialogManager = nullptr; }

    template <class Reg, class T>
    T* addTo(Reg& registry, std::unique_ptr<T> object)
    {
        T* raw = object.get();
        raw->Index = registry.add(std::move(object));
        return raw;
    }

    platform::Clip* root() { return world.root.get(); }

    std::string encode(const SaveValue& v, std::string_view key = "campo") { return codec.EncodeValue(v, key); }
    SaveValue decode(std::string_view text) { return codec.DecodeValue(text).value; }

    // Flows and tasks belong to their items in the game; here the test owns
    // them, and they outlive the engine that lists them.
    std::vector<std::unique_ptr<Flow>> flows;
    std::vector<std::unique_ptr<Task>> tasks;
    BlockAdmin dialogs;
    EngineWorld world;
    std::vector<std::string> logLines;
    SaveSerializer codec{world.engine, world.root.get(),
                         [this](std::string_view line) { logLines.emplace_back(line); }};

    std::vector<Escena*> scenes;
    std::vector<objItem*> items;
    VoiceAnimator* voice = nullptr;
    DepthSortRule* rule = nullptr;
    VoiceDialog* dialog = nullptr;
    Gesture* gesture = nullptr;
    MovieCharacterRecord* character = nullptr;
    SceneGroup* group = nullptr;
    Block* block = nullptr;
    platform::Clip* cuarto = nullptr;
    platform::Clip* banca = nullptr;
    platform::Clip* graph = nullptr;
    platform::Clip* popUp = nullptr;
};

// --- the exact text of known values ----------------------------------------------------------

TEST_F(ValueCodecTest, EveryKindIsWrittenInItsLineForm)
{
    struct Case {
        SaveValue value;
        const char* text;
    };
    const Case cases[] = {
        {Unset{}, "U%"},
        {static_cast<objItem*>(nullptr), "U%"},  // a null reference is unset
        {12, "N%12"},
        {-1, "N%-1"},
        {0.35, "N%0.35"},
        {"PIDIO_LORO", "S%PIDIO_LORO"},
        {"", "S%"},
        {"50%", "S%50%"},  // only the first separator splits, so "%" and "&" stay as they are
        {"a&b", "S%a&b"},
        {true, "B%t"},
        {false, "B%f"},
        {items[2], "I%3"},
        {scenes[1], "E%2"},
        {tasks[4].get(), "T%5"},
        {flows[1].get(), "F%2"},
        {voice, "V%1"},
        {rule, "L%1"},
        {dialog, "D%1"},
        {gesture, "G%1"},
        {character, "O%1"},
        {group, "Z%2"},
        {block, "K%1"},
        {graph, "M%mcCuartoInicio.mcBanca.mcGraph"},
        {popUp, "M%mcPopUp"},  // a direct child of the document root: its bare name
        {SaveList{}, "A%"},
        {SaveList{Unset{}, items[2], items[0]}, "A%U&#I&3#I&1"},
        {SaveList{"PIDIO_LORO", "ENTREGO_TELEFONO"}, "A%S&PIDIO_LORO#S&ENTREGO_TELEFONO"},
        {SaveList{12, true, graph}, "A%N&12#B&t#M&mcCuartoInicio.mcBanca.mcGraph"},
        {FunctionValue{}, "FUNCTION"},
        {Unwritable{"Minigame"}, "ERROR"},
    };
    for (const Case& c : cases) EXPECT_EQ(encode(c.value), c.text) << c.text;
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ValueCodecTest, NumbersUseTheShortestTextThatReadsBack)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double number;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {12, "12"},
        {-1, "-1"},
        {0.35, "0.35"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.5e300, "1.5e+300"},
        {1e21, "1e+21"},
        {123456789012345680000.0, "123456789012345680000"},
        // Either side of where whole numbers take their plain digits.
        {-123456, "-123456"},
        {999999999999999, "999999999999999"},
        {1e15, "1000000000000000"},
        {-1000000000000001.0, "-1000000000000001"},
        {2.5, "2.5"},
        {1e-6, "0.000001"},
        {1e-7, "1e-7"},
        {-2.5e-8, "-2.5e-8"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(save::NumberText(c.number), c.text);
        const double back = save::TextNumber(c.text);
        if (std::isnan(c.number)) EXPECT_TRUE(std::isnan(back));
        else EXPECT_EQ(back, c.number) << c.text;
    }
}

TEST_F(ValueCodecTest, NumberTextsReadAsTheScriptLanguageReadsThem)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* text;
        double number;
    };
    const Case cases[] = {
        {"", 0},        {"   ", 0},          {" 12 ", 12},     {"\t-3.5\r\n", -3.5}, {"+4", 4},
        {".5", 0.5},    {"5.", 5},           {"1e3", 1000},    {"1E-2", 0.01},       {"0x1F", 31},
        {"0b101", 5},   {"0o17", 15},        {"Infinity", std::numeric_limits<double>::infinity()},
        {"1e400", std::numeric_limits<double>::infinity()}, {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0},  {"abc", nan},        {"12px", nan},    {"1e", nan},          {".", nan},
        {"-0x10", nan}, {"0x", nan},         {"1 2", nan},     {"infinity", nan},    {"--1", nan},
    };
    for (const Case& c : cases) {
        const double got = save::TextNumber(c.text);
        if (std::isnan(c.number)) EXPECT_TRUE(std::isnan(got)) << c.text;
        else EXPECT_EQ(got, c.number) << c.text;
    }
}

// --- reading ---------------------------------------------------------------------------------

TEST_F(ValueCodecTest, LinesReadBackAsTheirValues)
{
    struct Case {
        const char* text;
        SaveValue value;
    };
    const Case cases[] = {
        {"S%", ""},
        {"N%", 0},
        {"N% 7 ", 7},
        {"B%x", true},  // only "f" is false
        {"B%", true},
        {"B%f", false},
        {"U%anything", Unset{}},
        {"S%50%", "50%"},
        {"S%a&b", "a&b"},
        {"A%", SaveList{}},
        {"A%U&", SaveList{Unset{}}},
        {"A%S&a&b#N&2", SaveList{"a&b", 2}},
        {"A%FUNCTION#S&x", SaveList{Unset{}, "x"}},
        {"I%3", items[2]},
        {"I%1e0", items[0]},
        {"T% 2", tasks[1].get()},
        {"K%1", block},
        {"Z%1", world.engine.SceneGroups[1]},
        {"M%mcPopUp", popUp},
        {"M%mcCuartoInicio.mcBanca.mcGraph", graph},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.text), c.value) << c.text;
    EXPECT_TRUE(std::isnan(*decode("N%NaN").get<double>()));
    EXPECT_TRUE(std::isnan(*decode("N%LLAVE").get<double>()));
}

TEST_F(ValueCodecTest, BareWordsAndPathsWhoseLastNameIsMissingReadBackUnset)
{
    for (const char* line : {"DESIGN", "FUNCTION", "ERROR", "M%mcNada", "M%mcCuartoInicio.mcNada", "M%",
                             "M%mcCuartoInicio."}) {
        const Decoded d = codec.DecodeValue(line);
        EXPECT_TRUE(d.ok()) << line;
        EXPECT_EQ(d.value, SaveValue(Unset{})) << line;
    }
}

// A saved game is outside input: a damaged line ends the load instead of
// quietly becoming unset.
TEST_F(ValueCodecTest, DamagedLinesAndReferencesOutOfRangeAreDecodingFailures)
{
    const char* lines[] = {
        // a missing separator, an unknown or malformed kind
        "", "N12", "S", "X%1", "SS%x", "%12", "n%12", "A%N&1#X&2",
        // references outside their registries, or not whole positions
        "I%0", "I%4", "I%-1", "I%", "I%1.5", "I%NaN", "I%Infinity", "I%1e300", "E%4", "T%6", "T%99999999999",
        "F%3", "V%2", "L%2", "D%2", "G%2", "O%2", "Z%3", "K%2", "I%abc", "A%I&1#I&9",
        // a list inside a list: the writer never writes one, so it is damage
        "A%U&#A&2#I&1", "A%A&", "A%N&1#A&S&x",
    };
    for (const char* line : lines) {
        const Decoded d = codec.DecodeValue(line);
        EXPECT_FALSE(d.ok()) << line;
        EXPECT_FALSE(d.failure.empty()) << line;
    }
}

// A save is outside input: what a failure quotes of it is a short excerpt.
TEST_F(ValueCodecTest, AFailureQuotesOnlyAnExcerptOfTheStoredText)
{
    const std::string longText(100000, 'a');
    for (const std::string& line : {"X" + longText, "M%mcNoHay." + longText, "A%A&" + longText, "I%9" + longText}) {
        const Decoded d = codec.DecodeValue(line);
        EXPECT_FALSE(d.ok()) << line.substr(0, 12);
        EXPECT_LT(d.failure.size(), 200u) << line.substr(0, 12);
    }
}

TEST_F(ValueCodecTest, DialogueBlocksCannotBeReadWithoutADialogueRunner)
{
    world.engine.DialogManager = nullptr;
    EXPECT_FALSE(codec.DecodeValue("K%1").ok());
    EXPECT_EQ(encode(block), "ERROR");
}

TEST_F(ValueCodecTest, APathMissingANameBeforeItsLastIsADecodingFailure)
{
    for (const char* line : {"M%mcNada.mcGraph", "M%mcCuartoInicio.mcNada.mcGraph", "M%.mcPopUp",
                             "A%N&1#M&mcNada.mcGraph"}) {
        const Decoded d = codec.DecodeValue(line);
        EXPECT_FALSE(d.ok()) << line;
        EXPECT_FALSE(d.failure.empty()) << line;
    }
    EXPECT_TRUE(codec.ResolveDottedPath(nullptr, "mcNada.mcGraph").failed);
    EXPECT_EQ(codec.ResolveDottedPath(cuarto, "mcBanca.mcGraph").clip, graph);  // from another root
}

TEST_F(ValueCodecTest, AnyCutOrCorruptionOfAValidLineReadsWithoutHarm)
{
    // Save files are outside input: every prefix of a valid line, and every
    // single byte of it replaced, must read back as something, never crash.
    const std::string valid[] = {
        "A%U&#I&3#E&2#T&5#F&2#V&1#L&1#D&1#G&1#O&1#Z&2#K&1#M&mcCuartoInicio.mcBanca.mcGraph#N&-1.5e-7#S&a\\h#B&f",
        "M%mcCuartoInicio.mcBanca.mcGraph",
        "N%0x1F",
    };
    const char replacements[] = {'%', '&', '#', '.', '\\', '\0', '9', 'A', 'M', '\xff'};
    const Decoded whole = codec.DecodeValue(valid[0]);
    ASSERT_TRUE(whole.ok());
    ASSERT_EQ(whole.value.get<SaveList>()->size(), 16u);
    EXPECT_EQ(whole.value.get<SaveList>()->at(14), SaveValue("a#"));
    for (const std::string& line : valid) {
        for (size_t n = 0; n <= line.size(); ++n) (void)codec.DecodeValue(std::string_view(line).substr(0, n));
        for (size_t i = 0; i < line.size(); ++i)
            for (char r : replacements) {
                std::string bad = line;
                bad[i] = r;
                SaveValue field = SaveList{1};
                (void)codec.DecodeInto(bad, field);
                (void)codec.DecodeValue(bad, save_format::ArrayFieldSeparator);
            }
    }
}

// --- round trips -----------------------------------------------------------------------------

TEST_F(ValueCodecTest, EveryKindRoundTrips)
{
    const std::vector<SaveValue> values = {
        Unset{}, 0, -1, 42, 0.35, 1e21, 1e-7, -123.456, 1.7976931348623157e308,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), "", "LLAVE",
        "Ábrelo, ¿sí?", "50% & más", true, false, items[0], items[2], scenes[2], tasks[0].get(),
        tasks[4].get(), flows[0].get(), voice, rule, dialog, gesture, character, group, block, graph, popUp,
        SaveList{}, SaveList{Unset{}}, SaveList{Unset{}, items[1], items[0]},
        SaveList{"a", 1, false, scenes[0], banca, Unset{}, ""},
    };
    for (const SaveValue& v : values) {
        const std::string field = encode(v);
        EXPECT_EQ(decode(field), v) << field;
        if (v.is<SaveList>()) continue;  // lists hold no lists
        // The same value as a list element.
        const std::string list = encode(SaveList{v});
        EXPECT_EQ(decode(list), SaveValue(SaveList{v})) << list;
    }
}

TEST_F(ValueCodecTest, TextsHoldingTheSeparatorsSurviveARoundTrip)
{
    const char* texts[] = {
        "uno\r\ndos", "línea\n", "\r", "#@&", "a#b", "#", "%&%", "57%&%I%12", "\\", "a\\nb", "\\h", "fin\\",
        "_$#|_", "todo: \r\n#@&%&%#\\",
    };
    for (const char* text : texts) {
        const std::string field = encode(text);
        // The written line can no longer break its record or list...
        EXPECT_EQ(field.find_first_of("\r\n#"), std::string::npos) << field;
        EXPECT_EQ(decode(field), SaveValue(text)) << field;
        // ...nor an element its list.
        const SaveList list{text, "x"};
        const std::string listField = encode(list);
        EXPECT_EQ(decode(listField), SaveValue(list)) << listField;
    }
    EXPECT_EQ(save::EscapeText("a\\b\r\nc#d"), "a\\\\b\\r\\nc\\hd");
    // Texts without them are written as they are.
    EXPECT_EQ(save::EscapeText("Hola, ¿qué tal? 50% & más"), "Hola, ¿qué tal? 50% & más");
    // A backslash that starts no escape reads as written.
    EXPECT_EQ(decode("S%C:\\x"), SaveValue("C:\\x"));
}

TEST_F(ValueCodecTest, ListsAreRefilledInPlace)
{
    SaveValue field = SaveList{"viejo", 1, 2};
    const SaveList* list = field.get<SaveList>();
    ASSERT_TRUE(codec.DecodeInto("A%I&2#S&nuevo", field));
    EXPECT_EQ(field.get<SaveList>(), list);  // the same list object
    EXPECT_EQ(field, SaveValue(SaveList{items[1], "nuevo"}));
    ASSERT_TRUE(codec.DecodeInto("A%", field));
    EXPECT_EQ(field.get<SaveList>(), list);
    EXPECT_TRUE(list->empty());

    // A field that held no list gets a new one; a non-list line replaces a list.
    SaveValue unset;
    ASSERT_TRUE(codec.DecodeInto("A%U&", unset));
    EXPECT_EQ(unset, SaveValue(SaveList{Unset{}}));
    ASSERT_TRUE(codec.DecodeInto("ERROR", field));
    EXPECT_TRUE(field.isUnset());

    // A failing list leaves the field's list as it was.
    SaveValue kept = SaveList{"a"};
    std::string failure;
    EXPECT_FALSE(codec.DecodeInto("A%S&b#M&mcNada.mcGraph", kept, &failure));
    EXPECT_EQ(kept, SaveValue(SaveList{"a"}));
    EXPECT_FALSE(failure.empty());
}

TEST_F(ValueCodecTest, RecordsAreOneLinePerFieldReadBackByPosition)
{
    const std::string_view keys[] = {"ItemDragged", "nItems", "Visible", "Items"};
    const SaveValue written[] = {items[1], 2, true, SaveList{items[2], items[0]}};
    const std::string record = codec.EncodeRecord(keys, written);
    EXPECT_EQ(record, "I%2\r\nN%2\r\nB%t\r\nA%I&3#I&1\r\n");

    SaveValue fields[] = {Unset{}, 0, false, SaveList{"viejo"}};
    const SaveList* list = fields[3].get<SaveList>();
    ASSERT_TRUE(codec.DecodeRecord(record, fields));
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(fields[k], written[k]) << keys[k];
    EXPECT_EQ(fields[3].get<SaveList>(), list);
    EXPECT_EQ(codec.EncodeRecord(keys, fields), record);  // written again, byte for byte

    // One line more than the fields: ignored, as is the text after the last CR LF.
    SaveValue more[4];
    ASSERT_TRUE(codec.DecodeRecord(record + "N%99\r\nresto", more));
    EXPECT_EQ(more[1], SaveValue(2));

    // One line fewer, or a line that fails: a decoding failure, nothing touched.
    for (const char* bad : {"I%2\r\nN%2\r\nB%t\r\n", "I%2\r\nN%2\r\nB%t\r\nA%I&3#I&1",
                                   "I%2\r\nN%2\r\nB%t\r\nA%M&mcNada.mcGraph\r\n", ""}) {
        SaveValue untouched[] = {7, 7, 7, SaveList{7}};
        std::string failure;
        EXPECT_FALSE(codec.DecodeRecord(bad, untouched, &failure));
        EXPECT_FALSE(failure.empty());
        EXPECT_EQ(untouched[0], SaveValue(7));
        EXPECT_EQ(untouched[3], SaveValue(SaveList{7}));
    }
}

TEST_F(ValueCodecTest, TheInventoryRecordOrderWritesTwentyTwoLines)
{
    std::vector<SaveValue> values(save_format::InventarioRecordOrder.size(), SaveValue(Unset{}));
    values.back() = SaveList{items[0]};
    const std::string record = codec.EncodeRecord(save_format::InventarioRecordOrder, values);
    size_t lines = 0;
    for (size_t at = record.find("\r\n"); at != std::string::npos; at = record.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 22u);
    std::vector<SaveValue> back(22);
    ASSERT_TRUE(codec.DecodeRecord(record, back));
    EXPECT_EQ(back, values);
}

// --- writing what cannot be written ------------------------------------------------------------

TEST_F(ValueCodecTest, AListWithAnUnwritableElementIsWrittenErrorWithOneLogLine)
{
    EXPECT_EQ(codec.EncodeValue(SaveList{1, Unwritable{"Minigame"}, Unwritable{"Minigame"}}, "FreeFlows"), "ERROR");
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "No se pudo conseguir el elemento del arreglo:FreeFlows");

    // A list inside a list cannot be told apart from its outer list's items.
    logLines.clear();
    EXPECT_EQ(codec.EncodeValue(SaveList{1, SaveList{2, 3}}, "Actions"), "ERROR");
    EXPECT_EQ(logLines.size(), 1u);

    // A function element is written as the bare word, alone, and reads back unset.
    logLines.clear();
    const std::string withFunction = codec.EncodeValue(SaveList{1, FunctionValue{}}, "Actions");
    EXPECT_EQ(withFunction, "A%N&1#FUNCTION");
    EXPECT_EQ(decode(withFunction), SaveValue(SaveList{1, Unset{}}));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ValueCodecTest, ReferencesThatDoNotLeadBackAreNotWrittenAsThem)
{
    // An object whose Index is stale is written by its place in the registry...
    items[2]->Index = 1;
    EXPECT_EQ(encode(items[2]), "I%3");
    // ...and an object no registry holds cannot be written at all.
    objItem stray(world.engine, nullptr, "SUELTO", "OBJECT");
    stray.Index = 2;
    EXPECT_EQ(encode(&stray), "ERROR");
    Task loose("T9", "WAIT", "", "", nullptr, "");
    EXPECT_EQ(encode(&loose), "ERROR");
}

TEST_F(ValueCodecTest, ClipsNamedLikeTheirKeyAreDesignAndOffTreeClipsAreUnset)
{
    // A clip placed under the name of the field that holds it.
    EXPECT_EQ(codec.EncodeValue(popUp, "mcPopUp"), "DESIGN");
    EXPECT_TRUE(decode("DESIGN").isUnset());
    // The same clip inside a list is written by its path.
    EXPECT_EQ(codec.EncodeValue(SaveList{popUp}, "mcPopUp"), "A%M&mcPopUp");

    // Taken off the display tree: no path.
    platform::Clip::Ptr taken = cuarto->removeChild(banca);
    EXPECT_EQ(codec.GetDottedPath(graph), "U");
    EXPECT_EQ(encode(graph), "U%");
    EXPECT_EQ(codec.GetDottedPath(nullptr), "U");
    EXPECT_EQ(codec.GetDottedPath(root()), "U");
    EXPECT_EQ(encode(root()), "U%");

    // A name that the path could not find again.
    platform::Clip* dotted = root()->addChild(platform::Clip::create("mc.Punto"));
    platform::Clip* unnamed = root()->addChild(platform::Clip::create(""));
    EXPECT_EQ(encode(dotted), "ERROR");
    EXPECT_EQ(encode(unnamed), "ERROR");
}

TEST_F(ValueCodecTest, TheEngineSerializerUsesTheStageRoot)
{
    SaveSerializer engineCodec = SaveSerializer::ForEngine(world.engine);
    EXPECT_EQ(engineCodec.EncodeValue(graph, "x"), "M%mcCuartoInicio.mcBanca.mcGraph");
    EXPECT_EQ(engineCodec.DecodeValue("I%2").value, SaveValue(items[1]));
}

}  // namespace
