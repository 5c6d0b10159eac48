/*
 * Feeds JSON texts to the symbol library and checks what it refuses and what it builds. A text
 * goes into a Library through loadText, and the LoadReport that comes back holds the error lines
 * and the number of symbols taken in; a refused text must name its place in an error and leave
 * nothing behind. Accepted texts are examined at two levels: as plain Symbol data through find,
 * and as live clips made by instantiate against a Stage's runtime, to which the library is
 * attached first. The template tests share one fixture that does this attaching. The folder tests,
 * and one that damages a real file, read from directories given by build-time macros, so those
 * files must be present.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/library.h"
#include "platform/stage.h"

using namespace platform;

namespace {

// Formats error lines for a failure message, one per line and indented by two spaces. An empty
// list gives an empty string, so a failed check with no errors prints nothing after its heading.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "  " + l + "\n";
    return out;
}

// Succeeds when the fragment stands anywhere inside at least one line, so an expectation may leave
// out the file prefix or the tail of a message. Other errors in the list do not matter here; tests
// that care about their number check size() as well.
bool anyContains(const std::vector<std::string>& lines, std::string_view fragment) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

// Binary mode keeps the bytes as they are on disk, without newline translation. A file that cannot
// be opened yields an empty string and no error, which is why the caller asserts that the text is
// not empty.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// --- broken texts ------------------------------------------------------------------

struct BrokenCase {
    // Serves three purposes: it heads the failure messages, it is what PrintTo shows, and caseName
    // turns it into the test's name. It must therefore stay distinct from the other rows even
    // after its punctuation is replaced.
    const char* what;
    const char* json;
    const char* expected;  // a fragment of one error line: file, symbol, field, message
};

// One text per row, with a fragment that must turn up among its errors. Some ranges in the
// messages are derived from other fields. A child with frames [2, 12] on a 10-frame timeline is
// told "from 2 to 10", because the last frame may not precede the first. A scene that starts at
// frame 3 of 5 has room for 5 - 3 + 1 = 3 frames, so a count of 5 is told "from 1 to 3". Errors
// inside a template's output also name the template and, where the names differ, the symbol that
// used it.
const BrokenCase brokenCases[] = {
    {"unknown step word", R"({"symbols": [{"name": "mcDoor", "frames": 30, "steps": {"21": ["ned"]}}]})",
     "case.json: symbol 'mcDoor': steps.21: unknown step 'ned'"},
    {"step frame past the timeline", R"({"symbols": [{"name": "mcDoor", "frames": 20, "steps": {"21": ["end"]}}]})",
     "case.json: symbol 'mcDoor': steps.21: frame 21 is outside 1..20"},
    {"step key not a number", R"({"symbols": [{"name": "mcDoor", "frames": 20, "steps": {"Open": ["end"]}}]})",
     "symbol 'mcDoor': steps.Open: expected a frame number as key"},
    {"label past the timeline", R"({"symbols": [{"name": "mcDoor", "frames": 20, "labels": {"Open": 25}}]})",
     "symbol 'mcDoor': labels.Open: must be from 1 to 20, got 25"},
    {"frames of the wrong type", R"({"symbols": [{"name": "mcDoor", "frames": "20"}]})",
     "symbol 'mcDoor': frames: expected an integer, got string"},
    {"frames zero", R"({"symbols": [{"name": "mcDoor", "frames": 0}]})", "symbol 'mcDoor': frames: must be from 1 to 10000, got 0"},
    {"end marker past the timeline", R"({"symbols": [{"name": "mcDoor", "frames": 20, "ends": [5, 30]}]})",
     "symbol 'mcDoor': ends[1]: must be from 1 to 20, got 30"},
    {"walk restart without its label",
     R"({"symbols": [{"name": "movX", "frames": 9, "labels": {"Walk_Front": 2}, "steps": {"5": [{"walk": "Back"}]}}]})",
     "symbol 'movX': steps.5: walk restart 'Back' needs the label 'Walk_Back'"},
    {"walk restart view", R"({"symbols": [{"name": "movX", "frames": 9, "steps": {"5": [{"walk": "Lateral_D"}]}}]})",
     "symbol 'movX': steps.5: walk restart view must be Front, Lateral or Back, got 'Lateral_D'"},
    {"go-to an unknown label", R"({"symbols": [{"name": "mcX", "frames": 9, "steps": {"3": {"goto_play": "Nope"}}}]})",
     "symbol 'mcX': steps.3: jumps to unknown label 'Nope'"},
    {"go-to past the timeline", R"({"symbols": [{"name": "mcX", "frames": 9, "steps": {"3": {"goto_stop": "12"}}}]})",
     "symbol 'mcX': steps.3: frame 12 is outside 1..9"},
    {"argument step written bare", R"({"symbols": [{"name": "mcX", "frames": 9, "steps": {"3": "walk"}}]})",
     "symbol 'mcX': steps.3: step 'walk' needs an argument"},
    {"sound step without its sound", R"({"symbols": [{"name": "mcX", "frames": 9, "steps": {"3": "sound"}}]})",
     "symbol 'mcX': steps.3: step 'sound' needs an argument"},
    {"plain step given an argument", R"({"symbols": [{"name": "mcX", "frames": 9, "steps": {"3": [{"end": 1}]}}]})",
     "symbol 'mcX': steps.3: step 'end' takes no argument"},
    {"step object with two keys", R"({"symbols": [{"name": "mcX", "frames": 9, "steps": {"3": [{"walk": "Front", "end": 1}]}}]})",
     "symbol 'mcX': steps.3: expected a step word or a one-key object"},
    {"misspelt field", R"({"symbols": [{"name": "mcDoor", "frmaes": 20}]})", "case.json: symbol 'mcDoor': frmaes: unknown field"},
    {"symbol without a name", R"({"symbols": [{"frames": 2}]})", "case.json: symbols[0]: name: missing"},
    {"symbol that is not an object", R"({"symbols": [{"name": "A"}, 7]})", "case.json: symbols[1]: expected an object, got number"},
    {"two symbols of one name", R"({"symbols": [{"name": "mcDoor"}, {"name": "mcDoor"}]})",
     "case.json: symbol 'mcDoor': name: defined twice in this file"},
    {"one instance name twice on shared frames",
     R"({"symbols": [{"name": "P", "frames": 10, "children": [{"name": "mcGraph", "symbol": "G", "frames": [1, 6]},
        {"name": "mcGraph", "symbol": "G", "frames": [6, 10]}]}]})",
     "symbol 'P': children[1].name: instance name 'mcGraph' is already placed on frames 1-6 by children[0]"},
    {"child that is neither clip nor text", R"({"symbols": [{"name": "P", "children": [{"name": "mcA"}]}]})",
     "symbol 'P': children[0]: needs exactly one of symbol, text"},
    {"instance name with a dot", R"({"symbols": [{"name": "P", "children": [{"name": "mc.A", "symbol": "G"}]}]})",
     "symbol 'P': children[0].name: an instance name cannot hold '.'"},
    {"child frame range past the timeline",
     R"({"symbols": [{"name": "P", "frames": 10, "children": [{"name": "mcA", "symbol": "G", "frames": [2, 12]}]}]})",
     "symbol 'P': children[0].frames[1]: must be from 2 to 10, got 12"},
    {"child alpha above one", R"({"symbols": [{"name": "P", "children": [{"name": "mcA", "symbol": "G", "alpha": 2}]}]})",
     "symbol 'P': children[0].alpha: must be from 0 to 1, got 2"},
    {"child flag of the wrong type", R"({"symbols": [{"name": "P", "children": [{"name": "mcA", "symbol": "G", "visible": 0}]}]})",
     "symbol 'P': children[0].visible: expected true or false, got number"},
    {"shape with two geometries", R"({"symbols": [{"name": "S", "shapes": [{"rect": [0, 0, 1, 1], "ellipse": [0, 0, 1, 1]}]}]})",
     "symbol 'S': shapes[0]: needs exactly one of rect, ellipse, polygon"},
    {"shape colour by name", R"({"symbols": [{"name": "S", "shapes": [{"rect": [0, 0, 1, 1], "fill": "red"}]}]})",
     "symbol 'S': shapes[0].fill: expected a colour \"#RRGGBB\", got \"red\""},
    {"polygon of two points", R"({"symbols": [{"name": "S", "shapes": [{"polygon": [[0, 0], [1, 1]]}]}]})",
     "symbol 'S': shapes[0].polygon: expected at least 3 points"},
    {"polygon point of three numbers", R"({"symbols": [{"name": "S", "shapes": [{"polygon": [[0, 0], [1, 1], [2, 2, 2]]}]}]})",
     "symbol 'S': shapes[0].polygon[2]: expected [x, y]"},
    {"rect of negative width", R"({"symbols": [{"name": "S", "shapes": [{"rect": [0, 0, -4, 1]}]}]})",
     "symbol 'S': shapes[0].rect[2]: must be from 0 to"},
    {"corner radius on an ellipse", R"({"symbols": [{"name": "S", "shapes": [{"ellipse": [0, 0, 4, 4], "radius": 2}]}]})",
     "symbol 'S': shapes[0].radius: only a rect has corners"},
    {"text alignment word", R"({"symbols": [{"name": "T", "children": [{"name": "txtA", "text": {"align": "middle"}}]}]})",
     "symbol 'T': children[0].text.align: expected one of left, center, right, got 'middle'"},
    {"text glow field", R"({"symbols": [{"name": "T", "children": [{"name": "txtA", "text": {"glow": {"colour": "#000000"}}}]}]})",
     "symbol 'T': children[0].text.glow.colour: unknown field"},
    {"text size zero", R"({"symbols": [{"name": "T", "children": [{"name": "txtA", "text": {"size": 0}}]}]})",
     "symbol 'T': children[0].text.size: must be from 1 to 500, got 0"},
    {"timeline scene past the end", R"({"symbols": [{"name": "Main", "frames": 5, "scenes": [{"name": "Scene 1", "first": 3, "count": 5}]}]})",
     "symbol 'Main': scenes[0].count: must be from 1 to 3, got 5"},
    {"timeline scene named twice",
     R"({"symbols": [{"name": "Main", "frames": 5, "scenes": [{"name": "S", "first": 1}, {"name": "S", "first": 2}]}]})",
     "symbol 'Main': scenes[1].name: scene 'S' is named twice"},
    {"unknown template", R"({"symbols": [{"template": "propp", "name": "mcCaja"}]})",
     "case.json: symbol 'mcCaja': template: unknown template 'propp'"},
    {"template use without its required name", R"({"symbols": [{"template": "prop", "w": 5}]})",
     "case.json: symbols[0]: name: missing parameter (template 'prop')"},
    {"unknown template parameter", R"({"symbols": [{"template": "prop", "name": "mcCaja", "wdith": 5}]})",
     "symbol 'mcCaja': wdith: unknown parameter (template 'prop')"},
    {"template parameter of the wrong type", R"({"symbols": [{"template": "prop", "name": "mcCaja", "w": "wide"}]})",
     "symbol 'mcCaja': w: expected a number, got string (template 'prop')"},
    {"template parameter out of range", R"({"symbols": [{"template": "prop", "name": "mcCaja", "frames": 0}]})",
     "symbol 'mcCaja': frames: must be from 1 to 10000, got 0 (template 'prop')"},
    {"unknown auxiliary clip", R"({"symbols": [{"template": "prop", "name": "mcCaja", "aux": ["mcBse"]}]})",
     "symbol 'mcCaja': aux[0]: unknown auxiliary clip \"mcBse\""},
    {"costume path with an empty segment", R"({"symbols": [{"template": "character", "name": "movX", "costumes": ["mcCabeza..mcGorra"]}]})",
     "symbol 'movX': costumes[0]: 'mcCabeza..mcGorra' is not a dotted path of instance names"},
    {"a template's symbol that does not check", R"({"symbols": [{"template": "prop", "name": "mcCaja", "fill": "#GG0000"}]})",
     "case.json: symbol 'mcCaja_Graph' (template 'prop' for 'mcCaja'): shapes[0].fill: expected a colour"},
    {"character walk label past its timeline", R"({"symbols": [{"template": "character", "name": "movX", "frames": 20}]})",
     "symbol 'movX' (template 'character'): labels.Stand_Lateral: must be from 1 to 20, got 26"},
    {"screen titles by language without languages", R"({"symbols": [{"template": "screen", "name": "mcS", "title": {"English": "Hi"}}]})",
     "symbol 'mcS': title: titles by language need \"languages\": true"},
    {"JSON template with a missing parameter",
     R"({"templates": {"walk": {"params": {"name": null, "points": null}, "symbols": [{"name": "$name", "shapes": [{"polygon": "$points"}]}]}},
        "symbols": [{"template": "walk", "name": "W"}]})",
     "case.json: symbol 'W': points: missing parameter (template 'walk')"},
    {"JSON template referring to an undeclared parameter",
     R"({"templates": {"line": {"params": {"name": null}, "symbols": [{"name": "$name", "shapes": [{"rect": [0, 0, "$width", 2]}]}]}}})",
     "case.json: template 'line': symbols: unknown parameter '$width'"},
    {"JSON template parameter of another type than its default",
     R"({"templates": {"line": {"params": {"name": null, "w": 800}, "symbols": [{"name": "$name", "shapes": [{"rect": [0, 0, "$w", 2]}]}]}},
        "symbols": [{"template": "line", "name": "L", "w": "long"}]})",
     "symbol 'L': w: expected a number, got string (template 'line')"},
    {"JSON template named like a built-in one", R"({"templates": {"prop": {"symbols": []}}})", "case.json: template 'prop': is a built-in template"},
    {"JSON template that uses itself",
     R"({"templates": {"loop": {"params": {"name": null}, "symbols": [{"template": "loop", "name": "$name"}]}}, "symbols": [{"template": "loop", "name": "X"}]})",
     "symbol 'X' (template 'loop'): template: templates nest deeper than 8 levels at 'loop'"},
    {"translations that are not six",
     R"({"symbols": [{"name": "A", "children": [{"name": "txtA", "text": {"text": "Hola", "translations": ["Hello", "Olá"]}}]}]})",
     "symbol 'A': children[0].text.translations: expected the 6 translations (English, Portuguese, French, German, "
     "Italian, Russian)"},
    {"malformed JSON", "{\"symbols\": [\n  {\"name\": \"A\" \"frames\": 2}\n]}", "case.json: parse error at line 2, column 23: syntax error"},
    {"empty text", "", "case.json: parse error at line 1, column 1"},
    {"a list instead of an object", R"([{"name": "A"}])", "case.json: expected an object {\"symbols\": [...]}, got array"},
    {"unknown file field", R"({"symbol": []})", "case.json: symbol: unknown field"},
    {"symbols not a list", R"({"symbols": {"name": "A"}})", "case.json: symbols: expected an array, got object"},
    {"symbols that contain each other",
     R"({"symbols": [{"name": "A", "children": [{"name": "mcB", "symbol": "B"}]}, {"name": "B", "children": [{"name": "mcA", "symbol": "A"}]}]})",
     "case.json: symbol 'A': children: symbols contain each other: A > B > A"},
    {"a symbol that contains itself", R"({"symbols": [{"name": "A", "children": [{"name": "mcA", "symbol": "A"}]}]})",
     "symbol 'A': children: symbols contain each other: A > A"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to live in the same namespace as
// BrokenCase. Without it a failing parameter would be printed as the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

// Carries no state of its own; TestWithParam supplies GetParam, and GoogleTest builds a new object
// for each row.
class BrokenText : public ::testing::TestWithParam<BrokenCase> {};

// Checks one row in three ways: the report is not ok, the expected fragment is among its errors,
// and neither the library nor the loaded count has grown.
TEST_P(BrokenText, IsReportedByFileSymbolAndFieldAndAddsNothing) {
    const BrokenCase& c = GetParam();
    Library lib;
    LoadReport r = lib.loadText(c.json, "case.json");
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_TRUE(anyContains(r.errors, c.expected)) << c.what << "\nexpected: " << c.expected << "\ngot:\n" << joined(r.errors);
    // The library began empty, so a size of zero also shows that valid symbols next to the broken
    // one stayed out, such as 'A' in the row "symbol that is not an object".
    EXPECT_EQ(lib.size(), 0u) << c.what;
    EXPECT_EQ(r.symbolsLoaded, 0);
}

// GoogleTest accepts only letters, digits and underscores in a parameter name and rejects
// duplicates. Other characters become underscores: "go-to an unknown label" turns into
// "go_to_an_unknown_label". Two rows that differ only in punctuation would collide.
std::string caseName(const ::testing::TestParamInfo<BrokenCase>& param) {
    std::string name;
    // The cast is needed because isalnum is undefined for negative values other than EOF, which a
    // plain char may hold for bytes above 127.
    for (const char* p = param.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

// The rows are copied when the suite is registered, but their pointers refer to string literals,
// which live as long as the program. A row then runs under a name such as
// Loader/BrokenText.IsReportedByFileSymbolAndFieldAndAddsNothing/frames_zero.
INSTANTIATE_TEST_SUITE_P(Loader, BrokenText, ::testing::ValuesIn(brokenCases), caseName);

// The bad symbol stands between two good ones, so the test catches a loader that adds symbols as
// it goes as well as one that skips the bad one and carries on.
TEST(LibraryLoader, AFileWithOneBadSymbolAddsNoneOfItsSymbols) {
    Library lib;
    LoadReport r = lib.loadText(R"({"symbols": [{"name": "Good"}, {"name": "Bad", "frames": -1}, {"name": "AlsoGood"}]})", "mixed.json");
    // Exactly one error: the refusal of the file must not produce further lines for the two good
    // symbols.
    ASSERT_EQ(r.errors.size(), 1u) << joined(r.errors);
    EXPECT_EQ(lib.size(), 0u);
}

// The four problems are label X at 9 on a 3-frame timeline, the unknown step 'ned', the fill
// "blue" and the string given for autoPlay. Step frame 2 lies within 1..3, so that entry counts
// once, for its word only.
TEST(LibraryLoader, ReportsEveryProblemOfAFileNotJustTheFirst) {
    Library lib;
    LoadReport r = lib.loadText(R"({"symbols": [{"name": "A", "frames": 3, "labels": {"X": 9}, "steps": {"2": ["ned"]},
        "shapes": [{"rect": [0, 0, 1, 1], "fill": "blue"}]}, {"name": "B", "autoPlay": "yes"}]})", "many.json");
    EXPECT_EQ(r.errors.size(), 4u) << joined(r.errors);
    // This error belongs to the second symbol, so finding it shows that checking went on past the
    // first faulty symbol.
    EXPECT_TRUE(anyContains(r.errors, "many.json: symbol 'B': autoPlay: expected true or false"));
}

// Ownership goes by the file name handed to loadText, not by content: "two.json" may not define a
// name held by "one.json", while a second text under "one.json" takes the place of the first.
TEST(LibraryLoader, ASymbolOfAnotherFileIsADuplicateButReloadingAFileReplacesIt) {
    Library lib;
    ASSERT_TRUE(lib.loadText(R"({"symbols": [{"name": "Door", "frames": 2}]})", "one.json").ok());
    LoadReport other = lib.loadText(R"({"symbols": [{"name": "Door"}]})", "two.json");
    EXPECT_TRUE(anyContains(other.errors, "two.json: symbol 'Door': name: already defined in one.json")) << joined(other.errors);
    LoadReport again = lib.loadText(R"({"symbols": [{"name": "Door", "frames": 5}]})", "one.json");
    ASSERT_TRUE(again.ok()) << joined(again.errors);
    // The first text gave 2 frames and the second 5, so 5 shows that the new definition took over
    // and was not merely accepted.
    EXPECT_EQ(lib.find("Door")->frameCount, 5);
}

// A text loaded before (into any library of the process) is not read again,
// yet it still answers to the library it goes into: a symbol another file
// holds there is a duplicate, clips that would contain each other over that
// library are refused, and its templates serve the files after it.
TEST(LibraryLoader, ATextLoadedBeforeStillChecksAgainstTheLibraryItGoesInto) {
    // Shelf refers to Box, which this text does not define, so whether it loads depends on what
    // the library already holds. The template crate travels in the same text, to check that a
    // repeated load still registers it.
    const std::string text = R"({"templates": {"crate": {"params": {"w": 10}, "symbols": [{"name": "Crate", "shapes": [{"rect": [0, 0, "$w", 5]}]}]}},
                                 "symbols": [{"name": "Shelf", "children": [{"name": "mcBox", "symbol": "Box"}]}]})";
    // The template's symbol has the fixed name Crate, so this use passes no name. It gives a width
    // other than the default of 10, to make the passed value recognisable.
    const std::string user = R"({"symbols": [{"template": "crate", "w": 20}]})";
    struct Case {
        std::string what;
        std::string before;  // loaded first, as "other.json"
        std::string expected;  // a fragment of an error, or "" when the text loads
    };
    // In the third row, Box names Shelf before any Shelf exists, and that load must still succeed:
    // an unknown child symbol is no error for loadText. The cycle closes only when the shared text
    // brings Shelf in.
    const std::vector<Case> cases = {
        {"a fresh library", R"({"symbols": [{"name": "Box"}]})", ""},
        {"a symbol of another file", R"({"symbols": [{"name": "Shelf"}]})", "shelf.json: symbol 'Shelf': name: already defined in other.json"},
        {"clips that contain each other", R"({"symbols": [{"name": "Box", "children": [{"name": "mcShelf", "symbol": "Shelf"}]}]})",
         "symbols contain each other: Shelf > Box > Shelf"},
    };
    // Within the first round, the first case may be the first time this text is read in the
    // process. The remaining cases and the whole second round meet a text loaded before, and the
    // outcomes must be the same.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            // A new library per case, so that only process-wide state can carry over from one case
            // to the next.
            Library lib;
            ASSERT_TRUE(lib.loadText(c.before, "other.json").ok()) << c.what;
            LoadReport r = lib.loadText(text, "shelf.json");
            if (c.expected.empty()) {
                ASSERT_TRUE(r.ok()) << c.what << ", round " << round << "\n" << joined(r.errors);
                // Only Shelf is counted; the template crate in the same text is not a symbol and
                // does not add to the number.
                EXPECT_EQ(r.symbolsLoaded, 1);
                LoadReport used = lib.loadText(user, "user.json");
                ASSERT_TRUE(used.ok()) << c.what << ", round " << round << "\n" << joined(used.errors);
                ASSERT_NE(lib.find("Crate"), nullptr);
                // A width of 20 shows that the argument reached "$w"; the template's default would
                // have given 10.
                EXPECT_EQ(lib.find("Crate")->shapes.at(0).rect.width, 20) << c.what << ", round " << round;
            } else {
                EXPECT_TRUE(anyContains(r.errors, c.expected)) << c.what << ", round " << round << "\n" << joined(r.errors);
                // The name alone proves nothing here, because in the second case other.json
                // legitimately holds a Shelf. What must not appear is a Shelf whose source is the
                // refused file.
                EXPECT_FALSE(lib.contains("Shelf") && lib.find("Shelf")->sourceFile == "shelf.json") << c.what;
            }
        }
}

// A file's error starts with the bare file name and then quotes the path, as errors from its
// content also start with the file name. A folder's error starts with the path as it was given.
TEST(LibraryLoader, AMissingFileOrFolderIsReported) {
    Library lib;
    LoadReport f = lib.loadFile("/nonexistent/dir/nope.json");
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_TRUE(anyContains(f.errors, "nope.json: cannot read '/nonexistent/dir/nope.json'"));
    LoadReport d = lib.loadDirectory("/nonexistent/dir");
    ASSERT_EQ(d.errors.size(), 1u);
    EXPECT_TRUE(anyContains(d.errors, "/nonexistent/dir: no such folder"));
}

TEST(LibraryLoader, ValuesNestedWithoutEndAreRefusedNotFollowed) {
    Library lib;
    // The key begins with an underscore, like "_about" in goodFile, which loads without an
    // unknown-field error. The depth limit must hold under such a key too: 100,000 nested lists
    // against 64 levels.
    std::string deep = R"({"symbols": [{"name": "A", "_x": )" + std::string(100000, '[') + std::string(100000, ']') + "}]}";
    LoadReport r = lib.loadText(deep, "deep.json");
    EXPECT_TRUE(anyContains(r.errors, "deep.json: values nest deeper than 64 levels")) << joined(r.errors);
    EXPECT_EQ(lib.size(), 0u);
}

// Eight levels of ten children would build a hundred million clips from one
// instance: the file is refused before any is built. Fewer levels load.
TEST(LibraryLoader, ASymbolWhoseInstanceWouldBuildTooManyClipsIsRefused) {
    // Builds symbols L0 to L(count-1), each with ten children c0 to c9. A child places the next
    // level's symbol, except on the last level, where it is a text field. An instance of L0 thus
    // has 1 + 10 + ... + 10^count clips.
    auto levels = [](int count) {
        std::string symbols;
        for (int level = 0; level < count; ++level) {
            std::string children;
            for (int k = 0; k < 10; ++k)
                children += std::string(k ? ", " : "") + "{\"name\": \"c" + std::to_string(k) + "\", " +
                            (level + 1 < count ? "\"symbol\": \"L" + std::to_string(level + 1) + "\"}"
                                               : "\"text\": {\"text\": \"x\"}}");
            symbols += std::string(level ? ", " : "") + "{\"name\": \"L" + std::to_string(level) + "\", \"children\": [" +
                       children + "]}";
        }
        return "{\"symbols\": [" + symbols + "]}";
    };
    Library lib;
    // With eight levels, L0 would come to 111,111,111 clips against the limit of 20000. Its
    // multiplication has to be counted from the symbol data, since building it would exhaust time
    // and memory.
    LoadReport r = lib.loadText(levels(8), "levels.json");
    ASSERT_FALSE(r.errors.empty());
    // Only the first error is compared, because inner levels such as L1 and L2 exceed the limit as
    // well. The one for L0 has to come first.
    EXPECT_EQ(r.errors[0],
              "levels.json: symbol 'L0': children: an instance would build more than 20000 clips (its children's children included)");
    EXPECT_EQ(lib.size(), 0u);
    // This text defines L0, L1 and L2 again under another file name. Had the refused file left any
    // of them behind, they would be reported here as already defined.
    EXPECT_TRUE(lib.loadText(levels(3), "three.json").ok());  // 1,111 clips from L0
}

// Templates whose bodies use other templates many times would multiply
// without end; the loader stops them with a message.
TEST(LibraryLoader, TemplatesThatMultiplyWithoutEndAreStopped) {
    // Each level passes on twenty copies of what it was given.
    std::string defs, copies;
    // The list is twenty times the unquoted-by-name value "$v"; used as a template argument it
    // wraps whatever was passed in, so the data grows twentyfold at each level.
    for (int k = 0; k < 20; ++k) copies += std::string(k ? ", " : "") + "\"$v\"";
    // Templates t0 to t7 each use the next one. The value 1 becomes 20, 400, 8,000, 160,000 and
    // then 3,200,000 copies, so the limit of 500000 values is crossed at the fifth step, well
    // before t7 could ask for t8, which is not defined, and before the nesting limit of 8 matters.
    for (int level = 0; level < 8; ++level)
        defs += std::string(level ? ", " : "") + "\"t" + std::to_string(level) + "\": {\"params\": {\"v\": null}, \"symbols\": [" +
                "{\"template\": \"t" + std::to_string(level + 1) + "\", \"v\": [" + copies + "]}]}";
    Library lib;
    LoadReport r = lib.loadText("{\"templates\": {" + defs + "}, \"symbols\": [{\"template\": \"t0\", \"v\": 1}]}", "bomb.json");
    // A single error is expected: expansion has to stop at the limit instead of reporting each of
    // the uses it gave up.
    ASSERT_EQ(r.errors.size(), 1u) << joined(r.errors);
    // The symbol has no name, so it is identified by its index. The template where the limit
    // struck is left open: the prefix ends after the first letter of its name.
    EXPECT_TRUE(r.errors[0].starts_with("bomb.json: symbols[0] (template 't0'): template: 't")) << r.errors[0];
    EXPECT_TRUE(r.errors[0].ends_with("templates make more than 500000 values")) << r.errors[0];
    EXPECT_EQ(lib.size(), 0u);
}

// Cut and scrambled versions of a real file: the loader reports or loads,
// and never crashes or half-loads.
TEST(LibraryLoader, DamagedTextsNeverCrashAndNeverHalfLoad) {
    const std::string text = readFile(std::filesystem::path(PEXO_ASSETS_DIR) / "library" / "sandbox.json");
    // Has to hold before the loop, because the text's length is used as a divisor there and zero
    // would be undefined behaviour. It also stops a missing asset from turning the test into one
    // on empty texts.
    ASSERT_FALSE(text.empty());
    // The fixed seed makes the same damage on each run, so the round number in a failure message
    // is enough to reproduce it. Adding or removing a draw changes the texts that follow.
    std::mt19937 rng(1234);
    // The characters are chosen from JSON's own alphabet: brackets, quotes, digits, number signs,
    // escapes and the template sign. They damage structure and values where random bytes would
    // mostly be refused as syntax.
    const std::string noise = "{}[],:\"0123456789-.eE#$ \n\\tuf";
    for (int round = 0; round < 200; ++round) {
        std::string t = text;
        if (round % 3 == 0) {
            // Cuts the text to somewhere between nothing and one byte short of its full length.
            // This happens in rounds 0, 3, 6 and so on; the other rounds keep the length and
            // overwrite one to four bytes.
            t.resize(rng() % t.size());
        } else {
            for (int k = 0; k < 1 + int(rng() % 4); ++k) t[rng() % t.size()] = noise[rng() % noise.size()];
        }
        Library lib;
        LoadReport r = lib.loadText(t, "damaged.json");
        // Damage does not have to be fatal: a digit swapped for another digit may still be a valid
        // file. Only a text that was refused must have left the library empty.
        if (!r.ok()) {
            EXPECT_EQ(lib.size(), 0u) << "round " << round;
        }
        // Whatever the damage, an error line must still begin with the file name, so that it can
        // be traced in a report that covers many files.
        for (const auto& e : r.errors) EXPECT_TRUE(e.starts_with("damaged.json: ")) << e;
    }
}

// --- a good file, field by field ------------------------------------------------------------

const char* const goodFile = R"({
  "_about": "every field once",
  "symbols": [
    {"name": "Main", "frames": 13, "autoPlay": false,
     "labels": {"BeginGame2": 5, "BeginGame": 7, "Ganaste": 13},
     "scenes": [{"name": "Scene 1", "first": 1, "count": 12}, {"name": "Scene 2", "first": 13, "count": 1}],
     "steps": {
       "1": ["start_rule", "start_rule_restore_only", "start_rule_task_only", {"stop_child": "mcBoca"}],
       "2": ["end", "end_then_stop", "stop_then_end"],
       "3": [{"goto_play": "BeginGame"}, {"goto_stop": 12}, {"goto_stop": "4"}, {"script": "rootFrame3"}, {"sound": "Pierde"}],
       "4": "stop",
       "5": ["play"]
     },
     "ends": [2, 9, 9],
     "shapes": [
       {"rect": [0, 0, 800, 480], "fill": "#203040", "radius": 3, "stroke": "#FF0000", "strokeWidth": 2},
       {"ellipse": [10, 20, 30, 40], "fill": "#00FF00", "alpha": 0.5, "frames": [2, 4]},
       {"polygon": [[0, 0], [10, 0], [5, 8]], "fill": "none", "stroke": "#0000FF", "frames": 6}
     ],
     "children": [
       {"name": "mcPresentation", "symbol": "Title", "x": 12.5, "y": -3, "scaleX": -1, "scaleY": 2, "rotation": 90,
        "alpha": 0.25, "visible": false, "mouseEnabled": false, "mouseChildren": false, "keepMouse": true, "frames": [5, 5]},
       {"name": "mcPresentation", "symbol": "Title", "frames": [7, 0]},
       {"name": "txtPopUp", "x": 100, "y": 50,
        "text": {"rect": [0, 0, 200, 30], "text": "¡Hola!", "size": 14, "color": "#112233", "align": "center",
                 "autoSize": "left", "wordWrap": true, "multiline": true, "bold": true,
                 "glow": {"color": "#445566", "blur": 6, "strength": 3}}}
     ]},
    {"name": "Title", "shapes": [{"rect": [0, 0, 10, 10]}]}
  ]
})";

// Reads the stored Symbol back without making a clip, so a failure here lies in parsing and not in
// playback. The values in goodFile differ from one another where they can, to reveal fields that
// were swapped.
TEST(LibraryLoader, AGoodFileKeepsEveryField) {
    Library lib;
    LoadReport r = lib.loadText(goodFile, "root.json");
    ASSERT_TRUE(r.ok()) << joined(r.errors);
    EXPECT_EQ(r.symbolsLoaded, 2);
    const Symbol* m = lib.find("Main");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->sourceFile, "root.json");
    EXPECT_EQ(m->frameCount, 13);
    EXPECT_FALSE(m->autoPlay);
    ASSERT_EQ(m->labels.size(), 3u);
    // Labels are compared by position. BeginGame2 at frame 5 comes before BeginGame at frame 7, so
    // the list must not be sorted by name, which would put BeginGame first.
    EXPECT_EQ(m->labels[0].name, "BeginGame2");
    EXPECT_EQ(m->labels[0].frame, 5);
    EXPECT_EQ(m->labels[2].name, "Ganaste");
    ASSERT_EQ(m->scenes.size(), 2u);
    EXPECT_EQ(m->scenes[1].name, "Scene 2");
    EXPECT_EQ(m->scenes[1].firstFrame, 13);
    EXPECT_EQ(m->scenes[1].frameCount, 1);

    // Flattens a frame's steps into comparable pairs in running order. stepsAt returns null for a
    // frame without steps, which becomes an empty list here.
    auto kinds = [&](int frame) {
        std::vector<std::pair<StepKind, std::string>> out;
        if (const auto* s = m->stepsAt(frame))
            for (const auto& st : *s) out.emplace_back(st.kind, st.arg);
        return out;
    };
    using K = StepKind;
    using V = std::vector<std::pair<StepKind, std::string>>;
    // The extra parentheses around V{...} are needed: the preprocessor does not treat braces as
    // grouping, so the commas inside would otherwise split the macro's arguments.
    EXPECT_EQ(kinds(1), (V{{K::StartRule, ""}, {K::StartRuleRestoreGuard, ""}, {K::StartRuleTaskGuard, ""}, {K::StopChild, "mcBoca"}}));
    // "ends" come after the frame's own steps.
    EXPECT_EQ(kinds(2), (V{{K::EndMarker, ""}, {K::EndMarkerThenStop, ""}, {K::StopThenEndMarker, ""}, {K::EndMarker, ""}}));
    // A go-to target is kept as text whether the file writes it as a number or as a string: 12 and
    // "4" become "12" and "4". A label therefore shares the same field, as BeginGame does.
    EXPECT_EQ(kinds(3), (V{{K::GotoAndPlay, "BeginGame"}, {K::GotoAndStop, "12"}, {K::GotoAndStop, "4"}, {K::Named, "rootFrame3"},
                           {K::Sound, "Pierde"}}));
    // Frame 4 gives its step as a lone word and frame 5 as a list of one; both forms must end up
    // as a list with a single step.
    EXPECT_EQ(kinds(4), (V{{K::Stop, ""}}));
    EXPECT_EQ(kinds(5), (V{{K::Play, ""}}));
    // Frame 9 is listed twice in "ends" and has no steps of its own. Both markers are kept, so
    // duplicates must not be merged.
    EXPECT_EQ(kinds(9), (V{{K::EndMarker, ""}, {K::EndMarker, ""}}));
    EXPECT_TRUE(kinds(6).empty());

    ASSERT_EQ(m->shapes.size(), 3u);
    const ShapeDef& bg = m->shapes[0];
    EXPECT_EQ(bg.kind, ShapeKind::Rect);
    EXPECT_EQ(bg.fill, Color::rgb(0x203040));
    EXPECT_EQ(bg.cornerRadius, 3);
    EXPECT_EQ(bg.stroke, Color::rgb(0xFF0000));
    EXPECT_EQ(bg.strokeWidth, 2);
    // A shape that names no frames shows on the whole timeline.
    EXPECT_TRUE(bg.frames.isAll());
    const ShapeDef& el = m->shapes[1];
    EXPECT_EQ(el.kind, ShapeKind::Ellipse);
    // The shape's alpha of 0.5 is folded into the fill colour, so the comparison covers both
    // fields of the file.
    EXPECT_EQ(el.fill, Color::rgb(0x00FF00, 0.5));
    EXPECT_EQ(el.frames.first, 2);
    EXPECT_EQ(el.frames.last, 4);
    const ShapeDef& pg = m->shapes[2];
    EXPECT_EQ(pg.kind, ShapeKind::Polygon);
    // The fill "none" is recorded as a flag and not as a transparent colour, so drawing and hit
    // code can tell the two apart.
    EXPECT_FALSE(pg.hasFill);
    EXPECT_EQ(pg.strokeWidth, 1);  // a stroke without a width is a hairline
    EXPECT_EQ(pg.points.size(), 3u);
    // A polygon's rect is derived from its points: (0,0), (10,0) and (5,8) span 10 by 8.
    EXPECT_EQ(pg.rect.width, 10);
    EXPECT_EQ(pg.rect.height, 8);
    // A single number for "frames" ends the range at that same frame, so the shape is gone again
    // on frame 7.
    EXPECT_TRUE(pg.frames.contains(6));
    EXPECT_FALSE(pg.frames.contains(7));

    ASSERT_EQ(m->children.size(), 3u);
    const ChildPlacement& a = m->children[0];
    EXPECT_EQ(a.instanceName, "mcPresentation");
    EXPECT_EQ(a.symbol, "Title");
    EXPECT_EQ(a.x, 12.5);
    EXPECT_EQ(a.y, -3);
    EXPECT_EQ(a.scaleX, -1);
    EXPECT_EQ(a.scaleY, 2);
    EXPECT_EQ(a.rotation, 90);
    EXPECT_EQ(a.alpha, 0.25);
    EXPECT_FALSE(a.visible);
    EXPECT_FALSE(a.mouseEnabled);
    EXPECT_FALSE(a.mouseChildren);
    // Comparing with an optional separates "set to true" from "not given"; the second placement
    // below, which leaves the field out, must have no value at all.
    EXPECT_EQ(a.keepMouse, std::optional<bool>(true));
    EXPECT_EQ(a.frames.first, 5);
    EXPECT_EQ(a.frames.last, 5);
    EXPECT_EQ(m->children[1].frames.first, 7);
    // A last frame of 0 means no end: the placement stays from frame 7 to the end of the timeline.
    // It is stored as written, not replaced by 13.
    EXPECT_EQ(m->children[1].frames.last, 0);
    EXPECT_FALSE(m->children[1].keepMouse.has_value());
    const ChildPlacement& t = m->children[2];
    ASSERT_TRUE(t.text.has_value());
    // A placement is either a text field or an instance of a symbol, so a text one leaves the
    // symbol name empty.
    EXPECT_TRUE(t.symbol.empty());
    EXPECT_EQ(t.text->text, "¡Hola!");
    EXPECT_EQ(t.text->rect.width, 200);
    EXPECT_EQ(t.text->size, 14);
    EXPECT_EQ(t.text->color, Color::rgb(0x112233));
    EXPECT_EQ(t.text->align, TextAlign::Center);
    EXPECT_EQ(t.text->autoSize, AutoSize::Left);
    EXPECT_TRUE(t.text->wordWrap && t.text->multiline && t.text->bold);
    ASSERT_TRUE(t.text->glow.has_value());
    EXPECT_EQ(t.text->glow->color, Color::rgb(0x445566));
    EXPECT_EQ(t.text->glow->blur, 6);
    EXPECT_EQ(t.text->glow->strength, 3);
}

// Follows the same file into playback. The library is attached to the runtime before the root is
// made, and the two placements of mcPresentation, on frame 5 and from frame 7 on, let the test see
// clips come and go.
TEST(LibraryLoader, LoadedChildrenArePlacedWithTheirTransformsAndFrameRanges) {
    Stage stage;
    Library lib;
    lib.attach(stage.runtime());
    ASSERT_TRUE(lib.loadText(goodFile, "root.json").ok());
    stage.setRoot(lib.instantiate("Main", "root", stage.runtime()));
    Clip* root = stage.root();
    ASSERT_NE(root, nullptr);
    // The root starts on frame 1, where neither placement of mcPresentation applies, while
    // txtPopUp has no range and is there from the start.
    EXPECT_EQ(root->child("mcPresentation"), nullptr);
    ASSERT_NE(root->child("txtPopUp"), nullptr);
    EXPECT_EQ(root->child("txtPopUp")->text(), "¡Hola!");
    // The label leads to frame 5, the only frame of the first placement, so the values below come
    // from that placement.
    root->gotoAndStop("BeginGame2");
    Clip* title = root->child("mcPresentation");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 12.5);
    EXPECT_EQ(title->scaleX, -1);
    EXPECT_EQ(title->rotation, 90);
    EXPECT_FALSE(title->visible);
    EXPECT_EQ(title->links.KeepMouse, std::optional<bool>(true));
    // Frame 6 lies in the gap between the two placements, so the clip must be removed. The pointer
    // in title belongs to the old one and is not used past this point.
    root->gotoAndStop(6);
    EXPECT_EQ(root->child("mcPresentation"), nullptr);
    // The label is looked up within the named scene; Ganaste is at frame 13, the single frame of
    // Scene 2. The result tells whether the jump found its target.
    EXPECT_TRUE(root->gotoAndStop("Ganaste", "Scene 2"));
    ASSERT_NE(root->child("mcPresentation"), nullptr);
    EXPECT_TRUE(root->child("mcPresentation")->visible);  // the second placement, from frame 7 on
}

// --- templates -------------------------------------------------------------------------------

struct TemplateTest : ::testing::Test {
    // Declared before the library so that it is destroyed after it: the library is attached to
    // this stage's runtime.
    Stage stage;
    Library lib;
    // GoogleTest builds a new fixture for each test, so symbols, templates and runtime settings do
    // not carry over between tests.
    void SetUp() override { lib.attach(stage.runtime()); }
    // Loads under the fixed name "t.json", so a second call in the same test counts as reloading
    // that file. The assertions are fatal only to this function: after a failure the calling test
    // goes on, and its own null checks have to catch that.
    void load(const std::string& json) {
        LoadReport r = lib.loadText(json, "t.json");
        ASSERT_TRUE(r.ok()) << joined(r.errors);
        // loadText accepts a child whose symbol is not known yet, since another file may bring it.
        // This separate pass reports names that are still unresolved once the text is in.
        LoadReport refs = lib.checkReferences();
        ASSERT_TRUE(refs.ok()) << joined(refs.errors);
    }
    // The clip is made for the fixture's runtime but not placed on the stage. Tests keep the
    // returned Ptr in scope for as long as they use raw pointers to its children.
    Clip::Ptr make(const std::string& symbol, const std::string& instance) {
        return lib.instantiate(symbol, instance, stage.runtime());
    }
    // Like the lambda in the field-by-field test, but without the arguments: only the kinds and
    // their order are compared, and a frame without steps gives an empty list.
    static std::vector<StepKind> kindsAt(const Symbol& s, int frame) {
        std::vector<StepKind> out;
        if (const auto* st = s.stepsAt(frame))
            for (const auto& x : *st) out.push_back(x.kind);
        return out;
    }
};

// One template use makes two symbols. The outer clip has a frame for the scene and one for the
// inventory, and places the graph, which carries the timeline fields given in the file: frames,
// labels, ends and steps.
TEST_F(TemplateTest, PropMakesTheItemClipItsGraphAndHiddenAuxClips) {
    load(R"({"symbols": [{"template": "prop", "name": "mcBaul", "graph": "mcBaul_Graph_437", "w": 60, "h": 40,
        "frames": 22, "labels": {"Abrir": 2}, "ends": [5, 12, 21], "steps": {"21": ["stop"]},
        "costumes": ["mcGraph.mcTapa"]}]})");
    const Symbol* outer = lib.find("mcBaul");
    ASSERT_NE(outer, nullptr);
    // The 22 frames asked for go to the graph; the outer clip has just its two states, Escenary
    // and Inventory, and must stand still on the first.
    EXPECT_EQ(outer->frameCount, 2);
    Clip::Ptr item = make("mcBaul", "mcBaul");
    EXPECT_EQ(item->frameOfLabel("Escenary"), 1);
    EXPECT_EQ(item->frameOfLabel("Inventory"), 2);
    EXPECT_FALSE(item->isPlaying());

    const Symbol* g = lib.find("mcBaul_Graph_437");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->frameCount, 22);
    // The file gives no steps for frame 1, so the start rule found here was added by the template.
    EXPECT_EQ(kindsAt(*g, 1), std::vector<StepKind>{StepKind::StartRule});
    for (int f : {5, 12}) EXPECT_EQ(kindsAt(*g, f), std::vector<StepKind>{StepKind::EndMarker}) << f;
    // Frame 21 appears both in "steps" and in "ends". The written step runs first and the end
    // marker after it, in the same order as for a symbol written by hand.
    EXPECT_EQ(kindsAt(*g, 21), (std::vector<StepKind>{StepKind::Stop, StepKind::EndMarker}));

    Clip* graph = item->child("mcGraph");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->frameOfLabel("Normal"), 1);
    EXPECT_EQ(graph->frameOfLabel("Abrir"), 2);
    // The graph is 60 by 40 with its origin at the top left, so (30, 20) is its centre and (70,
    // 20) lies 10 to the right of it.
    EXPECT_TRUE(graph->hitTestPoint(30, 20, true));
    EXPECT_FALSE(graph->hitTestPoint(70, 20, true));
    for (const char* aux : {"mcBase", "mcDrag", "mcTarget", "mcPanel"}) {
        Clip* c = item->child(aux);
        ASSERT_NE(c, nullptr) << aux;
        EXPECT_FALSE(c->visible) << aux;
        EXPECT_FALSE(c->mouseEnabled) << aux;
        // Bounds are asked for in the item's coordinates. Hidden clips must still have an area,
        // because game logic can measure them even though they are not drawn.
        EXPECT_FALSE(c->getBounds(item.get()).isEmpty) << aux;
    }
    // Transparent but visible is a different state from hidden: such a clip can still take the
    // pointer, as the ghost area in the sandbox test does.
    EXPECT_EQ(item->child("mcFondo")->alpha, 0);
    EXPECT_TRUE(item->child("mcFondo")->visible);
    EXPECT_EQ(item->child("mcSombra"), nullptr);  // not asked for
    // The hidden base is the bottom strip of the graph; the target lies below it.
    Rect base = item->child("mcBase")->getBounds(item.get());
    EXPECT_EQ(base.bottom(), 40);
    EXPECT_GT(item->child("mcTarget")->y, 40);
    // Drawing order: mcFondo under mcGraph, so the graph takes the pointer.
    EXPECT_LT(item->childIndex(item->child("mcFondo")), item->childIndex(graph));
    // The costume path names a part that the file does not define, so the template creates it
    // inside the graph, hidden until something shows it.
    Clip* lid = item->findPath("mcGraph.mcTapa");
    ASSERT_NE(lid, nullptr);
    EXPECT_FALSE(lid->visible);
}

TEST_F(TemplateTest, CaptionsKeepAReadableContrastWithTheirFill) {
    load(R"({"symbols": [
        {"template": "prop", "name": "mcOro", "fill": "#FFD000"},
        {"template": "prop", "name": "mcBaul", "fill": "#5A3A1A"},
        {"template": "arrow", "name": "mcFlecha", "caption": "*"},
        {"template": "character", "name": "movClaro", "fill": "#F0F0E0"},
        {"template": "character", "name": "movOscuro", "fill": "#223366"}]})");
    struct Case {
        const char* symbol;
        const char* caption;  // path of its txtName
        // Expected to be true for light fills and false for dark ones. For example #FFD000 has
        // channels adding up to 255 + 208 + 0 = 463, while #5A3A1A gives 90 + 58 + 26 = 174.
        bool darkText;
    } cases[] = {
        {"mcOro", "mcGraph.txtName", true},       {"mcBaul", "mcGraph.txtName", false},
        {"mcFlecha", "mcGraph.txtName", true},    // the arrows' yellow
        {"movClaro", "txtName", true},            {"movOscuro", "txtName", false},
    };
    for (const Case& c : cases) {
        Clip::Ptr clip = make(c.symbol, c.symbol);
        Clip* caption = clip->findPath(c.caption);
        ASSERT_TRUE(caption && caption->isTextField()) << c.symbol;
        const platform::TextFieldDef& def = caption->textField()->def;
        // Brightness is judged roughly, as the plain sum of the channels against the middle value
        // 3 * 128 = 384. Text below it counts as dark, and the glow has to fall on the other side.
        const int sum = def.color.r + def.color.g + def.color.b;
        EXPECT_EQ(sum < 3 * 128, c.darkText) << c.symbol;
        ASSERT_TRUE(def.glow.has_value()) << c.symbol;
        const int glow = def.glow->color.r + def.glow->color.g + def.glow->color.b;
        EXPECT_EQ(glow > 3 * 128, c.darkText) << c.symbol << ": the glow must set the text off";
    }
}

// A word of the art in seven languages shows the runtime's language, in a
// field made before a change of language (put on it) as in one made after.
TEST(LibraryTexts, ATextInSevenLanguagesShowsTheRuntimesLanguage) {
    platform::Stage stage;
    Library lib;
    lib.attach(stage.runtime());
    ASSERT_TRUE(lib.loadText(R"({"symbols": [{"name": "Cartel", "children": [
        {"name": "txtCartel", "text": {"text": "Salida", "translations": ["Exit", "Saída", "Sortie", "Ausgang", "Uscita", "Выход"]}},
        {"name": "txtId", "text": {"text": "mcCartel", "debug": true}}]}]})",
                             "cartel.json")
                    .ok());
    Clip::Ptr before = lib.instantiate("Cartel", "mcAntes", stage.runtime());
    EXPECT_EQ(before->child("txtCartel")->text(), "Salida");
    EXPECT_TRUE(before->child("txtId")->isDebugText());
    EXPECT_FALSE(before->child("txtCartel")->isDebugText());
    // Languages count from 1: the field's own text is the first and the six translations follow as
    // 2 to 7, so 7 is the Russian one.
    stage.runtime().languageNumber = 7;
    Clip::Ptr after = lib.instantiate("Cartel", "mcDespues", stage.runtime());
    EXPECT_EQ(after->child("txtCartel")->text(), "Выход");
    // The clip was made while the first language was set, so its text is switched by an explicit
    // call. Number 2 is the first entry of the translations.
    before->putLanguage(2);
    EXPECT_EQ(before->child("txtCartel")->text(), "Exit");
    EXPECT_EQ(before->child("txtId")->text(), "mcCartel");  // one text for all languages
    before->putLanguage(99);  // no such language: the text stays
    // The number before was out of range, and the text must stay on the language last put, not
    // fall back to the first one.
    EXPECT_EQ(before->child("txtCartel")->text(), "Exit");
}

// A placeholder's caption names its symbol: a debug caption.
TEST_F(TemplateTest, PlaceholderCaptionsAreDebugCaptions) {
    load(R"({"symbols": [{"template": "prop", "name": "mcCaja"}, {"template": "character", "name": "movTipo"},
        {"template": "arrow", "name": "mcSalida", "caption": "*"}, {"template": "button", "name": "Boton", "caption": "Cerrar",
         "translations": ["Close", "Fechar", "Fermer", "Schließen", "Chiudi", "Закрыть"]}]})");
    // The first element spells out std::pair to fix the list's element type; the bare braces after
    // it could not be deduced on their own.
    for (auto [symbol, path] : {std::pair{"mcCaja", "mcGraph.txtName"}, {"movTipo", "txtName"}, {"mcSalida", "mcGraph.txtName"}}) {
        Clip::Ptr clip = make(symbol, symbol);
        Clip* caption = clip->findPath(path);
        ASSERT_NE(caption, nullptr) << symbol;
        EXPECT_TRUE(caption->isDebugText()) << symbol;
    }
    // A button's caption is real wording for the player, unlike the symbol names on the
    // placeholders, so it must not be marked as debug text.
    Clip::Ptr button = make("Boton", "mcBoton");
    EXPECT_FALSE(button->child("txtCaption")->isDebugText());
    // The caption itself plus its six translations make seven entries.
    EXPECT_EQ(button->child("txtCaption")->textField()->def.languages.size(), 7u);
}

TEST_F(TemplateTest, PropOptionsChangeTheAuxClipsAndTheirPlaces) {
    // Giving "aux" replaces the default set instead of adding to it, which is why mcDrag is
    // expected to be missing while mcSombra, absent by default, appears.
    load(R"({"symbols": [{"template": "prop", "name": "mcCuadro", "inventory": false, "aux": ["mcBase", "mcSombra", "mcTarget"],
        "base": [5, 30, 20, 4], "target": [7, 99], "start": "start_rule_restore_only", "caption": ""}]})");
    Clip::Ptr item = make("mcCuadro", "mcCuadro");
    // Without an inventory state the outer clip shrinks from two frames to one, and the label goes
    // with it.
    EXPECT_EQ(item->totalFrames(), 1);
    EXPECT_FALSE(item->hasLabel("Inventory"));
    EXPECT_EQ(item->child("mcDrag"), nullptr);
    ASSERT_NE(item->child("mcSombra"), nullptr);
    // The shadow is meant to be seen, so it is the one listed aux clip that is not hidden.
    EXPECT_TRUE(item->child("mcSombra")->visible);
    Rect base = item->child("mcBase")->getBounds(item.get());
    EXPECT_EQ(base.x, 5);
    EXPECT_EQ(base.width, 20);
    EXPECT_EQ(item->child("mcTarget")->x, 7);
    EXPECT_EQ(item->child("mcTarget")->y, 99);
    // With no "graph" given, the graph symbol is named after the item with "_Graph" appended. The
    // "start" option replaces the start rule on its first frame.
    EXPECT_EQ(kindsAt(*lib.find("mcCuadro_Graph"), 1), std::vector<StepKind>{StepKind::StartRuleRestoreGuard});
    EXPECT_EQ(item->child("mcGraph")->child("txtName"), nullptr);
}

// The depth sort judges a character against a thing by its front: one hidden
// block mcFront1 inside mcFront (a front without a child has no block), along
// the bottom edge of every prop, listed among its aux clips or not, and of
// every exit arrow. A low prop's caption stays inside its box, so the picture
// reaches no lower than its front.
TEST_F(TemplateTest, PropsAndArrowsHaveAFrontOfOneBlockAlongTheirBottomEdge) {
    load(R"({"symbols": [
        {"template": "prop", "name": "mcMesa"},
        {"template": "prop", "name": "mcPared", "w": 40, "h": 190, "aux": ["mcFondo", "mcTarget"]},
        {"template": "prop", "name": "mcCuadro", "aux": ["mcBase"], "base": [5, 30, 20, 4]},
        {"template": "prop", "name": "mcCable", "w": 56, "h": 10, "caption": "Cable"},
        {"template": "arrow", "name": "mcFlecha", "direction": "up", "w": 50, "h": 36}]})");
    struct Case {
        const char* symbol;
        // In three rows the block is the bottom fifth of the clip: 40 high gives 8 from y = 32,
        // 190 gives 38 from 152, and 36 gives 7.2 from 28.8. The cable is only 10 high and gets a
        // block of 6 rather than 2. Where "base" is given, as for mcCuadro, the block takes that
        // rectangle instead.
        Rect block;  // in the item clip's coordinates
        double pictureBottom;
    } cases[] = {
        {"mcMesa", Rect::of(0, 32, 60, 8), 40},
        {"mcPared", Rect::of(0, 152, 40, 38), 190},
        {"mcCuadro", Rect::of(5, 30, 20, 4), 40},
        {"mcCable", Rect::of(0, 4, 56, 6), 10},
        {"mcFlecha", Rect::of(0, 28.8, 50, 7.2), 36},
    };
    for (const Case& c : cases) {
        // The checks below do not name the symbol themselves; the trace adds it to each failure.
        SCOPED_TRACE(c.symbol);
        Clip::Ptr item = make(c.symbol, c.symbol);
        Clip* front = item->child("mcFront");
        ASSERT_NE(front, nullptr);
        EXPECT_FALSE(front->visible);
        // The count is asserted along with the name, because the depth sort would also take any
        // further blocks into account.
        ASSERT_EQ(front->numChildren(), 1);
        Clip* block = front->child("mcFront1");
        ASSERT_NE(block, nullptr);
        const Rect r = block->getBounds(item.get());
        // Compared with a tolerance because values such as 28.8 and 7.2 have no exact binary form.
        EXPECT_NEAR(r.x, c.block.x, 1e-9);
        EXPECT_NEAR(r.y, c.block.y, 1e-9);
        EXPECT_NEAR(r.width, c.block.width, 1e-9);
        EXPECT_NEAR(r.height, c.block.height, 1e-9);
        EXPECT_NEAR(item->child("mcGraph")->getBounds(item.get()).bottom(), c.pictureBottom, 1e-9);
    }
}

TEST_F(TemplateTest, CharacterCarriesTheWalkLoopTheAuxClipsHeadAndCostumes) {
    load(R"({"symbols": [{"template": "character", "name": "movGallina_495", "ends": [46, 53],
        "labels": {"Picotear": 40}, "expressions": ["Normal", "Enojada"],
        "costumes": ["mcPostre.mcMechaPrendida", "mcBrazoPostre", "mcPostre", "mcCabeza.mcGorro"]}]})");
    const Symbol* s = lib.find("movGallina_495");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->frameCount, 53);  // the highest frame named
    Clip::Ptr c = make("movGallina_495", "mcGallina");
    // The file gives no walk or stand frames, so these are the template's defaults: front and side
    // walks share the loop from frame 2, and the side stance follows the loop at frame 26.
    EXPECT_EQ(c->frameOfLabel("Walk_Front"), 2);
    EXPECT_EQ(c->frameOfLabel("Walk_Lateral"), 2);
    EXPECT_EQ(c->frameOfLabel("Stand_Front"), 1);
    EXPECT_EQ(c->frameOfLabel("Stand_Lateral"), 26);
    EXPECT_EQ(c->frameOfLabel("Picotear"), 40);
    EXPECT_EQ(kindsAt(*s, 1), std::vector<StepKind>{StepKind::StartRule});
    EXPECT_EQ(kindsAt(*s, 46), std::vector<StepKind>{StepKind::EndMarker});
    // Frame 25 is the last of the default walk loop, just before the standing frame 26. Its
    // restarts are kept in order, with Front listed twice, so they must not be reduced to a set.
    const auto* restarts = s->stepsAt(25);
    ASSERT_NE(restarts, nullptr);
    std::vector<std::string> views;
    for (const auto& st : *restarts) {
        EXPECT_EQ(st.kind, StepKind::WalkRestart);
        views.push_back(st.arg);
    }
    EXPECT_EQ(views, (std::vector<std::string>{"Front", "Lateral", "Front"}));

    for (const char* aux : {"mcBlock", "mcBase", "mcDrag", "mcFront", "mcPanel", "mcTarget"}) {
        ASSERT_NE(c->child(aux), nullptr) << aux;
        EXPECT_FALSE(c->child(aux)->visible) << aux;
    }
    ASSERT_NE(c->findPath("mcFront.mcFront1"), nullptr);
    Clip* hit = c->child("mcGraph");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->alpha, 0);
    EXPECT_TRUE(hit->visible);
    // The hit area covers the figure standing on the origin, and is on top.
    EXPECT_TRUE(hit->hitTestPoint(0, -50, true));
    // An index of n - 7 leaves six children above this one, as many as the hidden clips checked
    // above. Adding a child on top of the character changes this number.
    EXPECT_EQ(c->childIndex(hit), c->numChildren() - 7);
    // The origin is where the character stands, so the block has to reach from above y = 0 to
    // below it.
    Rect block = c->child("mcBlock")->getBounds(c.get());
    EXPECT_LE(block.top(), 0);
    EXPECT_GE(block.bottom(), 0);
    EXPECT_TRUE(c->child("mcSombra")->visible);

    Clip* head = c->child("mcCabeza");
    ASSERT_NE(head, nullptr);
    // Expressions become frames of the head in the order given, each labelled with its name, so
    // the second is frame 2. The head must stand still or it would run through the faces.
    EXPECT_EQ(head->frameOfLabel("Enojada"), 2);
    EXPECT_FALSE(head->isPlaying());
    ASSERT_NE(c->findPath("mcCabeza.mcGorro"), nullptr);
    EXPECT_FALSE(c->findPath("mcCabeza.mcGorro")->visible);
    // Costumes: every listed path is hidden; the container made on the way is too, since it is listed.
    for (const char* path : {"mcPostre", "mcPostre.mcMechaPrendida", "mcBrazoPostre"}) {
        ASSERT_NE(c->findPath(path), nullptr) << path;
        EXPECT_FALSE(c->findPath(path)->visible) << path;
    }
    // Costumes are drawn beneath the transparent hit area, so putting one on does not change what
    // takes the pointer.
    EXPECT_LT(c->childIndex(c->child("mcBrazoPostre")), c->childIndex(hit));
}

// The figure's own shapes on a frame, as (kind, fill) pairs.
std::vector<std::pair<ShapeKind, uint32_t>> figureAt(const Symbol& s, int frame) {
    // Positions are left out of the pairs: two frames compare as different only if their shapes
    // differ in kind, fill, number or order.
    std::vector<std::pair<ShapeKind, uint32_t>> out;
    for (const auto& sh : s.shapes)
        if (sh.frames.contains(frame)) out.emplace_back(sh.kind, sh.fill.hex());
    return out;
}

TEST_F(TemplateTest, CharacterFigureShowsStanceAndFacingPerSegment) {
    load(R"({"symbols": [
        {"template": "character", "name": "movLeft", "walk": {"Front": 2, "Lateral": 30, "Back": 40},
         "stand": {"Front": 1, "Lateral": 50, "Back": 51}, "restarts": {"29": "Front", "39": "Lateral", "49": "Back"}},
        {"template": "character", "name": "movRight", "lateralFacing": "right", "walk": {"Lateral": 2}, "stand": {"Lateral": 20},
         "restarts": {"19": "Lateral"}}]})");
    const Symbol& s = *lib.find("movLeft");
    // No frame count is given, so it follows from the highest frame named, the back stance at 51.
    EXPECT_EQ(s.frameCount, 51);
    // Walking legs change within a loop; standing ones do not.
    EXPECT_NE(figureAt(s, 2), figureAt(s, 5));
    EXPECT_NE(figureAt(s, 1), figureAt(s, 2));
    // Facing: front, lateral and back views differ from one another.
    EXPECT_NE(figureAt(s, 2), figureAt(s, 30));
    EXPECT_NE(figureAt(s, 30), figureAt(s, 40));
    EXPECT_NE(figureAt(s, 50), figureAt(s, 51));
    // A lateral view points to the side it faces: the left-most point of the figure on a lateral frame.
    auto leftmostTip = [](const Symbol& sym, int frame) {
        // Returns both the smallest and the largest x. Only polygons tied to certain frames are
        // measured, which leaves out the parts that show on the whole timeline. If none matches,
        // the starting values stay in place and make the nose checks below fail.
        double minX = 1e9, maxX = -1e9;
        for (const auto& sh : sym.shapes)
            if (sh.frames.contains(frame) && sh.kind == ShapeKind::Polygon && !sh.frames.isAll())
                for (auto p : sh.points) {
                    minX = std::min(minX, p.x);
                    maxX = std::max(maxX, p.x);
                }
        return std::pair{minX, maxX};
    };
    // Frame 50 is the side stance of movLeft, which faces left by default, and frame 20 is that of
    // movRight. The 40-wide body reaches from -20 to 20, so whatever lies beyond is the nose.
    auto [lMin, lMax] = leftmostTip(s, 50);
    auto [rMin, rMax] = leftmostTip(*lib.find("movRight"), 20);
    EXPECT_LT(lMin, -20);  // the nose sticks out left of the 40-wide body
    EXPECT_LE(lMax, 20);
    EXPECT_GT(rMax, 20);
    EXPECT_GE(rMin, -20);
}

// A template character in a running stage: while its owner walks, every walk
// restart sends it back to its loop; otherwise it plays on.
TEST_F(TemplateTest, CharacterFromTheTemplateLoopsItsWalkWhileWalking) {
    struct Host : ScriptHost {
        bool walking = true;
        void finishWaitingTask(Clip&) override {}
        // Plays the game's part: while the owner walks, a restart sends the clip back to the walk
        // label of the view it names. When walking is false the call does nothing and the timeline
        // runs on.
        void restartWalk(Clip& c, std::string_view view) override {
            if (walking) c.gotoAndPlay("Walk_" + std::string(view));
        }
        bool restoring() const override { return false; }
    } host;
    stage.runtime().host = &host;
    load(R"({"symbols": [{"name": "Root"}, {"template": "character", "name": "movPuppet_455"}]})");
    stage.setRoot(make("Root", "root"));
    Clip* c = stage.root()->addChild(make("movPuppet_455", "mcPuppet"));
    EXPECT_FALSE(c->isPlaying());  // the start rule holds a clip nobody owns
    // A made-up non-null address marks the clip as owned. It points to no object, so code reached
    // from this test may compare it but must not follow it.
    c->links.Padre = reinterpret_cast<objItem*>(1);
    c->gotoAndPlay("Walk_Lateral");
    // The loop from frame 2 to 25 is 24 frames long, so 30 frames are enough to meet the restart
    // at least once. A clip that ignored it would be past 25 by then.
    for (int i = 0; i < 30; ++i) stage.runFrame();
    EXPECT_TRUE(c->isPlaying());
    EXPECT_GE(c->currentFrame(), 2);
    EXPECT_LE(c->currentFrame(), 25);
    host.walking = false;
    // Starting at 24, the first frame reaches 25, where the restart is asked for and declined, and
    // the second goes on to 26. This is the same spot that sent the clip back while walking.
    c->gotoAndPlay(24);
    stage.runFrame();
    stage.runFrame();
    EXPECT_EQ(c->currentFrame(), 26);
}

TEST_F(TemplateTest, ArrowMarkerScreenAndButton) {
    load(R"({"symbols": [
        {"template": "arrow", "name": "mcFlechaIzq", "direction": "left", "w": 50, "h": 36},
        {"template": "marker", "name": "Punto", "size": 10},
        {"template": "screen", "name": "mcXFiles", "languages": true, "title": {"Spanish": "Expedientes", "English": "Files"},
         "labels": {"Cerrar": 8}, "frames": 8},
        {"template": "button", "name": "btnOk", "caption": "OK", "captionName": "mcTexto"}]})");
    Clip::Ptr arrow = make("mcFlechaIzq", "mcFlechaIzq");
    EXPECT_EQ(arrow->totalFrames(), 1);
    Clip* g = arrow->child("mcGraph");
    ASSERT_NE(g, nullptr);
    // The arrow is 50 by 36, so y = 18 is half its height, where the tip of a left-pointing arrow
    // lies.
    EXPECT_TRUE(g->hitTestPoint(2, 18, true));    // the tip, on the left
    EXPECT_FALSE(g->hitTestPoint(48, 2, true));   // the tail is narrow
    EXPECT_FALSE(arrow->child("mcTarget")->visible);

    Clip::Ptr dot = make("Punto", "mcPunto");
    // The marker is centred on its origin: a size of 10 reaches 5 to each side, so x = 6 is just
    // outside.
    EXPECT_TRUE(dot->hitTestPoint(0, 0, true));
    EXPECT_FALSE(dot->hitTestPoint(6, 0, true));

    Clip::Ptr screen = make("mcXFiles", "mcXFiles");
    EXPECT_EQ(screen->totalFrames(), 8);
    EXPECT_FALSE(screen->isPlaying());
    Rect r = screen->getBounds(screen.get());
    EXPECT_EQ(r.width, Stage::Width);
    EXPECT_EQ(r.height, Stage::Height);
    const char* langs[] = {"Spanish", "English", "Portugues", "Frances", "Aleman", "Italiano", "Ruso"};
    // With "languages" on, the first seven frames are labelled by language in this fixed order.
    // The file's own label Cerrar therefore sits on frame 8.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(screen->frameOfLabel(langs[i]), i + 1) << langs[i];
    ASSERT_TRUE(screen->gotoAndStop("Spanish"));
    EXPECT_EQ(screen->child("txtTitle")->text(), "Expedientes");
    ASSERT_TRUE(screen->gotoAndStop("Ruso"));
    EXPECT_EQ(screen->child("txtTitle")->text(), "Files");  // falls back to English
    EXPECT_EQ(screen->frameOfLabel("Cerrar"), 8);

    Clip::Ptr button = make("btnOk", "btnOk");
    EXPECT_EQ(button->totalFrames(), 3);
    EXPECT_FALSE(button->isPlaying());
    EXPECT_EQ(button->frameOfLabel("Over"), 2);
    // "captionName" renames the caption's instance, so it is looked up under the given name and
    // not as txtCaption.
    ASSERT_NE(button->child("mcTexto"), nullptr);
    EXPECT_EQ(button->child("mcTexto")->text(), "OK");
    // The caption must not take the pointer, or it would come between the mouse and the button
    // beneath it.
    EXPECT_FALSE(button->child("mcTexto")->mouseEnabled);
    const Symbol* b = lib.find("btnOk");
    EXPECT_NE(b->shapes[0].fill, b->shapes[1].fill);  // over looks different from up
}

TEST_F(TemplateTest, JsonTemplatesSubstituteValuesTextAndKeys) {
    // Shows the forms of substitution together. A string that is just "$frames" or "$points" is
    // replaced by the value with its type, a number or a list. "${tag}" is filled into a longer
    // text or a key, and "$$" stands for one dollar sign.
    load(R"({
      "templates": {
        "door": {"params": {"name": null, "frames": 20, "end": 10, "tag": "A", "points": [[0, 0], [4, 0], [2, 3]]},
                 "symbols": [{"name": "$name", "frames": "$frames", "labels": {"Open_${tag}": 2},
                              "steps": {"${end}": ["end_then_stop"]}, "shapes": [{"polygon": "$points"}],
                              "children": [{"name": "txtPrice", "text": {"text": "$$5 for ${tag}"}}]},
                             {"template": "marker", "name": "${name}_Knob"}]}
      },
      "symbols": [{"template": "door", "name": "Gate", "end": 12, "tag": "Big"}]
    })");
    const Symbol* gate = lib.find("Gate");
    ASSERT_NE(gate, nullptr);
    // Gate passes no "frames", so the default of 20 applies; it must arrive as a number, as the
    // loader refuses a string there.
    EXPECT_EQ(gate->frameCount, 20);
    ASSERT_EQ(gate->labels.size(), 1u);
    EXPECT_EQ(gate->labels[0].name, "Open_Big");
    // The step's frame comes from a key: "${end}" becomes "12" from the value passed, in place of
    // the default 10.
    EXPECT_EQ(kindsAt(*gate, 12), std::vector<StepKind>{StepKind::EndMarkerThenStop});
    EXPECT_EQ(gate->shapes[0].points.size(), 3u);
    EXPECT_EQ(gate->children[0].text->text, "$5 for Big");
    // A template's body may use another template, here the built-in marker, with a name made from
    // its own parameter.
    EXPECT_TRUE(lib.contains("Gate_Knob"));
}

TEST_F(TemplateTest, JsonTemplatesOfAGoodFileServeLaterFilesAndThoseOfABadFileDoNot) {
    load(R"({"templates": {"line": {"params": {"name": null, "w": 800},
        "symbols": [{"name": "$name", "shapes": [{"rect": [0, -1, "$w", 2]}]}]}}})");
    // This goes in under the same file name as the template before it, and the template must still
    // be usable. The redefinition at the end of the test confirms that it still belongs to t.json.
    load(R"({"symbols": [{"template": "line", "name": "mcProximityLineFront", "w": 300}]})");
    EXPECT_EQ(lib.find("mcProximityLineFront")->shapes[0].rect.width, 300);

    // The template itself is well formed; only the symbol's name has the wrong type. The whole
    // file is refused, so its template must not be registered either, as the next load shows.
    LoadReport bad = lib.loadText(R"({"templates": {"box": {"symbols": [{"name": "Box"}]}}, "symbols": [{"name": 5}]})", "bad.json");
    ASSERT_FALSE(bad.ok());
    LoadReport use = lib.loadText(R"({"symbols": [{"template": "box"}]})", "use.json");
    EXPECT_TRUE(anyContains(use.errors, "use.json: symbols[0]: template: unknown template 'box'")) << joined(use.errors);

    // Template names follow the same ownership rule as symbol names: another file may not redefine
    // them, even with an empty body.
    LoadReport redefine = lib.loadText(R"({"templates": {"line": {"symbols": []}}})", "other.json");
    EXPECT_TRUE(anyContains(redefine.errors, "other.json: template 'line': already defined in t.json")) << joined(redefine.errors);
}

// --- folders ------------------------------------------------------------------------------------

TEST(LibraryFolder, LoadsTemplatesFirstKeepsGoodFilesAndReportsReferencesAfterAll) {
    Library lib;
    LoadReport r = lib.loadDirectory(std::filesystem::path(PEXO_TESTS_DIR) / "data" / "library");
    std::vector<std::string> expected = {"c_broken.json: parse error at line 3, column",
                                         "d_refs.json: symbol 'Lost': child 'mcNowhere': unknown symbol 'Nowhere'"};
    // Both the number and the order of errors are fixed: the unreadable file comes first, and the
    // unresolved reference follows because references can be judged only after the files are in.
    ASSERT_EQ(r.errors.size(), expected.size()) << joined(r.errors);
    // Compared by prefix, which leaves the exact column and the parser's wording open.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(r.errors[i].starts_with(expected[i])) << r.errors[i];
    EXPECT_TRUE(lib.contains("mcRoom"));
    EXPECT_TRUE(lib.contains("RoomCrate"));  // a_room.json used the template of templates.json
    EXPECT_TRUE(lib.contains("SharedProp"));  // defined after its first use
    // An unresolved child is reported, but the symbol holding it stays in the library; only errors
    // within a file keep its symbols out.
    EXPECT_TRUE(lib.contains("Lost"));
    EXPECT_FALSE(lib.contains("NeverAdded"));
    // The library was empty before, so the folder's total must match its size. A symbol counted
    // from a refused file would break this.
    EXPECT_EQ(r.symbolsLoaded, int(lib.size()));
}

// Every file of the game's art library loads without a single error; scene
// files added later are held to the same.
TEST(LibraryFolder, TheGamesLibraryLoadsWithoutErrors) {
    Library lib;
    LoadReport r = lib.loadDirectory(std::filesystem::path(PEXO_ASSETS_DIR) / "library");
    EXPECT_TRUE(r.ok()) << joined(r.errors);
    // Guards against passing for no reason: a folder without symbols would give no errors and
    // leave the loop below nothing to do.
    EXPECT_GT(r.symbolsLoaded, 0);
    // Every symbol can be made into a clip.
    Stage stage;
    lib.attach(stage.runtime());
    // Making a clip exercises what loading alone does not, such as children being placed on the
    // first frame.
    for (const auto& name : lib.names()) EXPECT_NE(lib.instantiate(name, "probe", stage.runtime()), nullptr) << name;
}

TEST(LibraryFolder, TheSandboxHasWhatItsScenarioNeeds) {
    Stage stage;
    Library lib;
    lib.attach(stage.runtime());
    ASSERT_TRUE(lib.loadDirectory(std::filesystem::path(PEXO_ASSETS_DIR) / "library").ok());
    stage.setRoot(lib.instantiate("SandboxRoot", "root", stage.runtime()));
    Clip* root = stage.root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->totalFrames(), 1);
    ASSERT_FALSE(root->shapes().empty());
    EXPECT_EQ(root->shapes()[0].fill, Color::rgb(0x203040));
    EXPECT_EQ(root->shapes()[0].rect.width, Stage::Width);

    Clip* door = stage.find("mcDoor");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->totalFrames(), 20);
    EXPECT_EQ(door->frameOfLabel("Open"), 2);
    EXPECT_FALSE(door->isPlaying());  // held by its start rule
    EXPECT_EQ(door->symbol()->stepsAt(10)->at(0).kind, StepKind::EndMarkerThenStop);
    // The point is in stage coordinates and has to fall on the door with nothing above it that
    // takes the pointer.
    EXPECT_EQ(stage.hitTarget({140, 280}), door);
    EXPECT_EQ(door->shapes()[0].fill, Color::rgb(0xC03020));

    ASSERT_NE(stage.find("txtStatus"), nullptr);
    EXPECT_TRUE(stage.find("txtStatus")->visible);
    EXPECT_FALSE(stage.find("txtStatus")->text().empty());
    ASSERT_NE(stage.find("mcPexo.mcBlock"), nullptr);
    ASSERT_NE(stage.find("mcPexo.mcCabeza"), nullptr);
    EXPECT_EQ(stage.find("txtLang7")->text(), "Привет! Добро пожаловать в лабиринт.");
    // One text field per language, numbered from 1 to 7 like the runtime's languages.
    for (int i = 1; i <= 7; ++i) EXPECT_NE(stage.find("txtLang" + std::to_string(i)), nullptr) << i;

    Clip* hidden = stage.find("mcHiddenBase");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->visible);
    // The same point is asked about in two ways. hitTestPoint looks at the geometry and answers
    // for an invisible clip too, while hitTarget looks for what the pointer meets and must pass
    // the clip over.
    Point inHidden{600, 410};
    EXPECT_TRUE(hidden->hitTestPoint(inHidden.x, inHidden.y, true));
    EXPECT_NE(stage.hitTarget(inHidden), hidden);
    Clip* ghost = stage.find("mcGhostArea");
    EXPECT_EQ(ghost->alpha, 0);
    // Full transparency, unlike being hidden, does not take a clip out of the pointer's way.
    EXPECT_EQ(stage.hitTarget({640, 340}), ghost);
    Clip* parked = stage.find("mcParked.mcParkedShape");
    ASSERT_NE(parked, nullptr);
    // The part is parked far above the visible stage, at a negative y, and the geometric test must
    // still work there.
    EXPECT_TRUE(parked->hitTestPoint(230, -2960, true));
}

}  // namespace
