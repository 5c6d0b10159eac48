#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/assets_location.h"
#include "platform/clip_runtime.h"
#include "platform/library.h"
#include "platform/library_snapshot.h"
#include "platform/library_templates.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, std::string_view text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// The game's library as loaded from its files, and its snapshot.
struct GameLibrary {
    Library lib;
    library::Snapshot snapshot;
    std::string key;
};

const GameLibrary& gameLibrary() {
    static const GameLibrary* made = [] {
        auto* g = new GameLibrary;
        const fs::path dir = fs::path(PEXO_ASSETS_DIR) / "library";
        LoadReport r = g->lib.loadDirectory(dir);
        EXPECT_TRUE(r.ok());
        g->snapshot.symbolsLoaded = r.symbolsLoaded;
        for (const auto& name : g->lib.names()) g->snapshot.symbols.push_back(g->lib.findShared(name));
        g->key = "the game's files";
        return g;
    }();
    return *made;
}

// A small library folder of its own, with text no other test loads: the
// process has kept no snapshot of it.
struct Folder {
    fs::path dir;
    fs::path snapshot;
    std::vector<std::pair<std::string, std::string>> files;

    explicit Folder(const std::string& childSymbol = "Leaf") {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() / ("pexo-snapshot-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir / "lib");
        snapshot = dir / "cache" / "library.bin";
        const std::string templates = R"({"templates": {"box": {"params": {"n": "Box", "w": 10},
            "symbols": [{"name": "$n", "shapes": [{"rect": [0, 0, "$w", 5], "fill": "#112233"}]}]}}, "_at": ")" +
                                      dir.string() + "\"}";
        const std::string room = R"({"symbols": [{"template": "box", "n": "Leaf", "w": 7},
            {"name": "Room", "frames": 3, "labels": {"Open": 2}, "steps": {"3": ["stop"]},
             "children": [{"name": "mcLeaf", "symbol": ")" + childSymbol + R"(", "x": 4, "frames": [2, 3]},
                          {"name": "txt", "text": {"rect": [0, 0, 50, 14], "text": "Hola"}}]}]})";
        files = {{"templates.json", templates}, {"room.json", room}};
        for (const auto& [name, text] : files) writeFile(dir / "lib" / name, text);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string key() const { return *library::snapshotKey(files); }
};

// The key a snapshot's body begins with (its length, then its text).
std::string keyIn(std::string_view bytes) {
    constexpr size_t head = 8 + 4 + 8 + 8;
    std::uint32_t length = 0;
    if (bytes.size() < head + 4) return {};
    std::memcpy(&length, bytes.data() + head, 4);
    return std::string(bytes.substr(head + 4, length));
}

// A symbol no load could make, added beside a library's own: "Zz", three
// frames, a box and a text field, changed by the case.
std::shared_ptr<const Symbol> wrongSymbol(const std::function<void(Symbol&)>& change) {
    Symbol s;
    s.name = "Zz";
    s.sourceFile = "zz.json";
    s.frameCount = 3;
    ShapeDef box;
    box.rect = Rect::of(0, 0, 10, 10);
    s.shapes.push_back(box);
    ChildPlacement text;
    text.instanceName = "txt";
    text.text = TextFieldDef{};
    text.text->text = "Hola";
    s.children.push_back(text);
    change(s);
    return std::make_shared<const Symbol>(std::move(s));
}

// Snapshots whose checksum and key hold but whose contents no load of art
// files could make, each with the reason it is refused for.
struct WrongContent {
    const char* what;
    std::function<void(library::Snapshot&)> change;
    std::string templateValue;  // binary JSON put in as a template's symbols, when not empty
    const char* reason;
};

void addSymbol(library::Snapshot& s, std::shared_ptr<const Symbol> symbol) {
    s.symbols.push_back(std::move(symbol));
    s.symbolsLoaded = int(s.symbols.size());
}

std::function<void(library::Snapshot&)> withSymbol(std::function<void(Symbol&)> change) {
    return [change](library::Snapshot& s) { addSymbol(s, wrongSymbol(change)); };
}

std::function<void(library::Snapshot&)> withTemplate(library::Json symbols) {
    return [symbols](library::Snapshot& s) {
        auto store = s.templates ? std::make_shared<library::TemplateStore>(*s.templates) : std::make_shared<library::TemplateStore>();
        library::JsonTemplate t;
        t.sourceFile = "zz.json";
        t.symbols = symbols;
        store->templates["zzBad"] = t;
        s.templates = store;
    };
}

const library::Json templateMark = library::Json::array({"template value of the case"});

const std::vector<WrongContent>& wrongContents() {
    static const std::vector<WrongContent> cases = [] {
        std::vector<WrongContent> c;
        c.push_back({"polygon of two points", withSymbol([](Symbol& s) {
                         s.shapes[0].kind = ShapeKind::Polygon;
                         s.shapes[0].points = {{0, 0}, {5, 5}};
                         s.shapes[0].rect = s.shapes[0].bounds();
                     }), "", "symbol 'Zz': shapes[0].polygon: expected at least 3 points, got 2"});
        c.push_back({"text in three languages", withSymbol([](Symbol& s) { s.children[0].text->languages = {"Hola", "Hello", "Olá"}; }),
                     "", "children[0].text.translations: a text in 3 languages, not 7"});
        c.push_back({"alpha past one", withSymbol([](Symbol& s) { s.children[0].alpha = 2; }), "",
                     "children[0].alpha: must be from 0 to 1, got 2"});
        c.push_back({"huge scale", withSymbol([](Symbol& s) { s.children[0].scaleX = 1e12; }), "",
                     "children[0].scaleX: must be from -1000 to 1000"});
        c.push_back({"empty instance name", withSymbol([](Symbol& s) { s.children[0].instanceName.clear(); }), "",
                     "children[0].name: must not be empty"});
        c.push_back({"dotted instance name", withSymbol([](Symbol& s) { s.children[0].instanceName = "a.b"; }), "",
                     "children[0].name: an instance name cannot hold '.'"});
        c.push_back({"repeated instance name", withSymbol([](Symbol& s) { s.children.push_back(s.children[0]); }), "",
                     "children[1].name: instance name 'txt' is already placed on frames 1-3 by children[0]"});
        c.push_back({"frames 9 to 3", withSymbol([](Symbol& s) { s.children[0].frames = {9, 3}; }), "",
                     "children[0].frames.first: frame 9 is outside 1..3"});
        c.push_back({"frames up to INT_MAX", withSymbol([](Symbol& s) { s.shapes[0].frames = {1, INT_MAX}; }), "",
                     "shapes[0].frames.last: must be 0 or from 1 to 3, got 2147483647"});
        c.push_back({"text size 3e9", withSymbol([](Symbol& s) { s.children[0].text->size = 3e9; }), "",
                     "children[0].text.size: must be from 1 to 500"});
        c.push_back({"text size 1e17", withSymbol([](Symbol& s) { s.children[0].text->size = 1e17; }), "",
                     "children[0].text.size: must be from 1 to 500"});
        c.push_back({"two symbols of one name",
                     [](library::Snapshot& s) {
                         addSymbol(s, wrongSymbol([](Symbol&) {}));
                         addSymbol(s, wrongSymbol([](Symbol& z) { z.frameCount = 2; }));
                     },
                     "", "symbol 'Zz': name: defined twice"});
        c.push_back({"eight levels of ten children",
                     [](library::Snapshot& s) {
                         for (int level = 0; level < 8; ++level)
                             addSymbol(s, wrongSymbol([level](Symbol& z) {
                                 z.name = "Zz" + std::to_string(level);
                                 z.children.clear();
                                 for (int k = 0; k < 10; ++k) {
                                     ChildPlacement child;
                                     child.instanceName = "c" + std::to_string(k);
                                     child.symbol = "Zz" + std::to_string(level + 1);
                                     if (level == 7) child = wrongSymbol([](Symbol&) {})->children[0];
                                     child.instanceName = "c" + std::to_string(k);
                                     z.children.push_back(child);
                                 }
                             }));
                     },
                     "", "symbol 'Zz0': children: an instance would build more than 20000 clips"});
        c.push_back({"template the files' reader refuses", withTemplate(library::Json::parse(R"([{"name": "$nope"}])")), "",
                     "template 'zzBad': symbols: unknown parameter '$nope'"});
        // 10,000 arrays in arrays, and an array of 2^63 values in nine bytes.
        c.push_back({"template value nested 10,000 deep", withTemplate(templateMark), std::string(10000, '\x81') + '\xf6',
                     "a template value that does not decode or nests deeper than 64 levels"});
        c.push_back({"template value of 2^63 values", withTemplate(templateMark), std::string("\x9b\x80\0\0\0\0\0\0\0", 9),
                     "a template value that does not decode"});
        return c;
    }();
    return cases;
}

// The snapshot of base changed as the case says, under key.
std::string wrongSnapshot(library::Snapshot base, const WrongContent& c, const std::string& key) {
    c.change(base);
    std::string bytes = library::encodeSnapshot(base, key);
    if (c.templateValue.empty()) return bytes;
    // The mark's binary JSON, after its length, gives way to the case's.
    const std::vector<std::uint8_t> mark = library::Json::to_cbor(templateMark);
    std::string marked(4, '\0');
    const auto markLength = std::uint32_t(mark.size()), length = std::uint32_t(c.templateValue.size());
    std::memcpy(marked.data(), &markLength, 4);
    marked.append(mark.begin(), mark.end());
    std::string replaced(4, '\0');
    std::memcpy(replaced.data(), &length, 4);
    replaced += c.templateValue;
    const size_t at = bytes.find(marked);
    EXPECT_NE(at, std::string::npos) << c.what;
    if (at != std::string::npos) bytes.replace(at, marked.size(), replaced);
    return library::resealSnapshot(std::move(bytes));
}

// The snapshot a load of a small folder keeps, as decoded.
const library::Snapshot& folderSnapshot() {
    static const library::Snapshot made = [] {
        Folder f;
        Library lib;
        EXPECT_TRUE(lib.loadDirectory(f.dir / "lib", f.snapshot).ok());
        library::DecodedSnapshot d = library::decodeSnapshot(readFile(f.snapshot), f.key());
        EXPECT_TRUE(d.snapshot) << d.error;
        return d.snapshot ? *d.snapshot : library::Snapshot{};
    }();
    return made;
}

}  // namespace

// Every symbol of the game's library comes back from its snapshot as it was
// loaded from the JSON files.
TEST(LibrarySnapshot, TheGamesLibraryComesBackAsLoadedFromItsFiles) {
    const GameLibrary& g = gameLibrary();
    library::DecodedSnapshot back = library::decodeSnapshot(library::encodeSnapshot(g.snapshot, g.key), g.key);
    ASSERT_TRUE(back.snapshot) << back.error;
    EXPECT_EQ(back.snapshot->symbolsLoaded, g.snapshot.symbolsLoaded);
    ASSERT_EQ(back.snapshot->symbols.size(), g.snapshot.symbols.size());
    for (size_t i = 0; i < g.snapshot.symbols.size(); ++i)
        EXPECT_TRUE(*back.snapshot->symbols[i] == *g.snapshot.symbols[i]) << g.snapshot.symbols[i]->name;
}

// A snapshot is outside input: whatever is wrong with it, it is refused with
// its reason, and only another build's or other files' is quietly stale.
TEST(LibrarySnapshot, ABrokenOrStaleSnapshotIsRefused) {
    const GameLibrary& g = gameLibrary();
    const std::string good = library::encodeSnapshot(g.snapshot, g.key);
    auto flipped = [&](size_t at) {
        std::string s = good;
        s[at] = char(s[at] ^ 0x20);
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::string key;
        bool stale;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", g.key, false, "not an art library snapshot"},
        {"another file", "{\"symbols\": []}", g.key, false, "not an art library snapshot"},
        {"header cut short", good.substr(0, 12), g.key, false, "header cut short"},
        {"cut in the middle", good.substr(0, good.size() / 2), g.key, false, "length or checksum"},
        {"one byte more", good + "x", g.key, false, "length or checksum"},
        {"a byte changed", flipped(good.size() - 3), g.key, false, "length or checksum"},
        {"another format", flipped(8), g.key, true, "another version"},
        {"other files", good, g.key + " and one more", true, "other files"},
    };
    for (const Case& c : cases) {
        library::DecodedSnapshot d = library::decodeSnapshot(c.bytes, c.key);
        EXPECT_FALSE(d.snapshot) << c.what;
        EXPECT_EQ(d.stale, c.stale) << c.what;
        EXPECT_NE(d.error.find(c.reason), std::string::npos) << c.what << ": " << d.error;
    }
}

// A body that checks out but does not decode (a length past its end, an
// unknown kind) is refused without reading past the bytes.
TEST(LibrarySnapshot, ABodyThatDoesNotDecodeIsRefused) {
    library::Snapshot one;
    Symbol s;
    s.name = "Only";
    s.frameSteps[1] = {Step{StepKind::Stop, "x"}};
    one.symbols.push_back(std::make_shared<const Symbol>(s));
    one.symbolsLoaded = 1;
    const std::string good = library::encodeSnapshot(one, "k");
    // Encoded symbols no load could make: the checksum holds, the values do not.
    Symbol bad = s;
    bad.frameCount = 0;  // a timeline without frames
    library::Snapshot broken = one;
    broken.symbols = {std::make_shared<const Symbol>(bad)};
    library::DecodedSnapshot d = library::decodeSnapshot(library::encodeSnapshot(broken, "k"), "k");
    EXPECT_FALSE(d.snapshot);
    EXPECT_NE(d.error.find("a timeline without frames"), std::string::npos) << d.error;
    bad = s;
    bad.frameSteps = {{5, {Step{StepKind::Stop, ""}}}};  // frame 5 of a one-frame timeline
    broken.symbols = {std::make_shared<const Symbol>(bad)};
    d = library::decodeSnapshot(library::encodeSnapshot(broken, "k"), "k");
    EXPECT_NE(d.error.find("a frame step off the timeline"), std::string::npos) << d.error;
    EXPECT_TRUE(library::decodeSnapshot(good, "k").snapshot);
}

// The first load of a folder keeps a snapshot; a library that reads it has
// the same symbols and templates (a later file still uses the templates).
TEST(LibrarySnapshot, ALoadKeepsASnapshotThatTheNextLoadUses) {
    Folder f;
    Library first;
    LoadReport made = first.loadDirectory(f.dir / "lib", f.snapshot);
    ASSERT_TRUE(made.ok());
    EXPECT_TRUE(made.notes.empty());
    ASSERT_TRUE(fs::exists(f.snapshot));

    library::DecodedSnapshot read = library::decodeSnapshot(readFile(f.snapshot), f.key());
    ASSERT_TRUE(read.snapshot) << read.error;
    EXPECT_EQ(read.snapshot->symbolsLoaded, made.symbolsLoaded);
    ASSERT_TRUE(read.snapshot->templates);
    EXPECT_TRUE(read.snapshot->templates->templates.count("box"));

    Library second;
    LoadReport again = second.loadDirectory(f.dir / "lib", f.snapshot);
    EXPECT_TRUE(again.ok());
    EXPECT_EQ(again.symbolsLoaded, made.symbolsLoaded);
    EXPECT_EQ(second.names(), first.names());
    for (const auto& name : first.names()) EXPECT_TRUE(*second.find(name) == *first.find(name)) << name;
    ASSERT_TRUE(second.loadText(R"({"symbols": [{"template": "box", "n": "Later"}]})", "later.json").ok());
    EXPECT_TRUE(second.contains("Later"));
}

// A damaged snapshot, or one whose clips contain each other, is told in a
// note and passed over: the files load as without it, and it is made again.
TEST(LibrarySnapshot, ADamagedOrUnsoundSnapshotIsPassedOverAndMadeAgain) {
    {
        Folder f;
        fs::create_directories(f.snapshot.parent_path());
        writeFile(f.snapshot, "PEXOLIB\n garbage");
        Library lib;
        LoadReport r = lib.loadDirectory(f.dir / "lib", f.snapshot);
        EXPECT_TRUE(r.ok());
        ASSERT_EQ(r.notes.size(), 1u);
        EXPECT_NE(r.notes[0].find("not used"), std::string::npos) << r.notes[0];
        EXPECT_TRUE(lib.contains("Room"));
        EXPECT_TRUE(library::decodeSnapshot(readFile(f.snapshot), f.key()).snapshot);
    }
    {
        Folder f;
        // Sound bytes under the right key, but Room holds Leaf and Leaf holds Room.
        library::Snapshot cyclic;
        Symbol room, leaf;
        room.name = "Room";
        leaf.name = "Leaf";
        ChildPlacement toLeaf, toRoom;
        toLeaf.instanceName = "mcLeaf";
        toLeaf.symbol = "Leaf";
        toRoom.instanceName = "mcRoom";
        toRoom.symbol = "Room";
        room.children = {toLeaf};
        leaf.children = {toRoom};
        cyclic.symbols = {std::make_shared<const Symbol>(room), std::make_shared<const Symbol>(leaf)};
        fs::create_directories(f.snapshot.parent_path());
        writeFile(f.snapshot, library::encodeSnapshot(cyclic, f.key()));
        Library lib;
        LoadReport r = lib.loadDirectory(f.dir / "lib", f.snapshot);
        EXPECT_TRUE(r.ok());
        ASSERT_EQ(r.notes.size(), 1u);
        EXPECT_NE(r.notes[0].find("its symbols do not check"), std::string::npos) << r.notes[0];
        ASSERT_TRUE(lib.contains("Leaf"));
        EXPECT_TRUE(lib.find("Leaf")->children.empty());  // the file's Leaf, not the snapshot's
    }
}

// A folder with a fault never leaves a snapshot (its errors must show at
// every start), and a snapshot that cannot be written is a note, not a fault.
TEST(LibrarySnapshot, NoSnapshotOfAFaultyFolderAndAnUnwritableOneIsANote) {
    {
        Folder f("Nowhere");
        Library lib;
        LoadReport r = lib.loadDirectory(f.dir / "lib", f.snapshot);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(fs::exists(f.snapshot));
        Library again;
        EXPECT_EQ(again.loadDirectory(f.dir / "lib", f.snapshot).errors, r.errors);
    }
    {
        Folder f;
        writeFile(f.dir / "cache", "a file where the folder should be");
        Library lib;
        LoadReport r = lib.loadDirectory(f.dir / "lib", f.snapshot);
        EXPECT_TRUE(r.ok());
        ASSERT_EQ(r.notes.size(), 1u);
        EXPECT_NE(r.notes[0].find("not kept"), std::string::npos) << r.notes[0];
        EXPECT_TRUE(lib.contains("Room"));
    }
}

TEST(LibrarySnapshot, EachProgramKeepsItsOwnFileInTheCacheFolder) {
    const auto xdg = library::defaultSnapshotFile(fixedEnvironment({{"XDG_CACHE_HOME", "/c"}, {"HOME", "/h"}}));
    ASSERT_TRUE(xdg);
    EXPECT_EQ(xdg->parent_path(), fs::path("/c/pexo"));
    EXPECT_TRUE(xdg->filename().string().starts_with("library-"));
    EXPECT_EQ(library::defaultSnapshotFile(fixedEnvironment({{"XDG_CACHE_HOME", "relative"}, {"HOME", "/h"}}))->parent_path(),
              fs::path("/h/.cache/pexo"));
    EXPECT_FALSE(library::defaultSnapshotFile(fixedEnvironment({})));
}

// A snapshot whose checksum and key hold but whose contents the files'
// reader would refuse is passed over with its reason, and made again.
TEST(LibrarySnapshot, WrongContentsUnderAGoodChecksumAreRefusedWithTheirReasonAndMadeAgain) {
    for (const WrongContent& c : wrongContents()) {
        Folder f;
        fs::create_directories(f.snapshot.parent_path());
        writeFile(f.snapshot, wrongSnapshot(folderSnapshot(), c, f.key()));
        Library lib;
        LoadReport r = lib.loadDirectory(f.dir / "lib", f.snapshot);
        EXPECT_TRUE(r.ok()) << c.what;
        ASSERT_EQ(r.notes.size(), 1u) << c.what;
        EXPECT_NE(r.notes[0].find("not used"), std::string::npos) << c.what << ": " << r.notes[0];
        EXPECT_NE(r.notes[0].find(c.reason), std::string::npos) << c.what << ": " << r.notes[0];
        EXPECT_FALSE(lib.contains("Zz")) << c.what;
        EXPECT_FALSE(lib.contains("Zz0")) << c.what;
        EXPECT_TRUE(lib.contains("Room")) << c.what;
        library::DecodedSnapshot again = library::decodeSnapshot(readFile(f.snapshot), f.key());
        ASSERT_TRUE(again.snapshot) << c.what << ": " << again.error;
        EXPECT_FALSE(std::any_of(again.snapshot->symbols.begin(), again.snapshot->symbols.end(),
                                 [](const auto& s) { return s->name.starts_with("Zz"); }))
            << c.what;
    }
}

// One headless start of the program, one frame drawn into png, its cache
// folder and data folder under the folder's own; the log in log.
static int startProgram(const Folder& f, const fs::path& png, const fs::path& log) {
    const fs::path program = runningProgramFile()->parent_path() / "pexo";
    EXPECT_TRUE(fs::exists(program));
    const std::string command = "env XDG_CACHE_HOME='" + (f.dir / "xdg").string() +
                                "' SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '" + program.string() +
                                "' --headless --frames 1 --log --data-dir '" + (f.dir / "data").string() +
                                "' --snapshot '" + png.string() + "' > '" + log.string() + "' 2>&1";
    return std::system(command.c_str());
}

// The one file in the program's cache folder.
static fs::path keptSnapshot(const Folder& f) {
    fs::path kept;
    for (const auto& e : fs::directory_iterator(f.dir / "xdg" / "pexo")) kept = e.path();
    return kept;
}

// The program itself, given each wrong snapshot in its cache folder: the
// start ends well and draws what a start on an empty cache draws.
TEST(LibrarySnapshot, AStartOverAWrongSnapshotDrawsWhatACleanStartDraws) {
    Folder f;
    const fs::path picture = f.dir / "first.png", log = f.dir / "log.txt";
    auto start = [&](const fs::path& png) { return startProgram(f, png, log); };
    ASSERT_EQ(start(picture), 0) << readFile(log);
    const std::string clean = readFile(picture);
    ASSERT_FALSE(clean.empty());
    const fs::path kept = keptSnapshot(f);
    const std::string good = readFile(kept);
    const library::DecodedSnapshot base = library::decodeSnapshot(good, keyIn(good));
    ASSERT_TRUE(base.snapshot) << base.error;
    for (const WrongContent& c : wrongContents()) {
        writeFile(kept, wrongSnapshot(*base.snapshot, c, keyIn(good)));
        const fs::path shot = f.dir / "again.png";
        EXPECT_EQ(start(shot), 0) << c.what << ": " << readFile(log);
        EXPECT_NE(readFile(log).find(c.reason), std::string::npos) << c.what << ": " << readFile(log);
        EXPECT_TRUE(readFile(shot) == clean) << c.what;
        EXPECT_TRUE(library::decodeSnapshot(readFile(kept), keyIn(good)).snapshot) << c.what;
    }
}

// What lies at the snapshot's own name is said as what it is.
// A sound snapshot that lacks a symbol its user needs (here the folder's
// Room), or holds none at all, cannot stand for a load of the files: it is
// passed over with its reason, and the one made from the files replaces it.
TEST(LibrarySnapshot, ASnapshotWithoutTheNeededSymbolsIsRefusedAndMadeAgain) {
    struct Case {
        const char* what;
        std::function<void(library::Snapshot&)> change;
        const char* reason;
    };
    const Case cases[] = {
        {"without Room",
         [](library::Snapshot& s) {
             std::erase_if(s.symbols, [](const auto& symbol) { return symbol->name == "Room"; });
         },
         "it has no symbol 'Room'"},
        {"empty", [](library::Snapshot& s) { s = {}; }, "it holds no symbols"},
    };
    for (const Case& c : cases) {
        Folder f;
        library::Snapshot wrong = folderSnapshot();
        c.change(wrong);
        fs::create_directories(f.snapshot.parent_path());
        writeFile(f.snapshot, library::encodeSnapshot(wrong, f.key()));
        Library lib;
        LoadReport r = lib.loadDirectory(f.dir / "lib", f.snapshot, {"Room"});
        EXPECT_TRUE(r.ok()) << c.what;
        ASSERT_EQ(r.notes.size(), 1u) << c.what;
        EXPECT_NE(r.notes[0].find("not used (" + std::string(c.reason) + ")"), std::string::npos)
            << c.what << ": " << r.notes[0];
        EXPECT_TRUE(lib.contains("Room")) << c.what;
        EXPECT_TRUE(lib.contains("Leaf")) << c.what;
        library::DecodedSnapshot again = library::decodeSnapshot(readFile(f.snapshot), f.key());
        ASSERT_TRUE(again.snapshot) << c.what << ": " << again.error;
        EXPECT_TRUE(std::any_of(again.snapshot->symbols.begin(), again.snapshot->symbols.end(),
                                [](const auto& s) { return s->name == "Room"; }))
            << c.what;
    }
}

// The program over a kept snapshot without the game's root symbol, or with
// no symbols at all: the start draws what a clean one does, and leaves a
// snapshot that has the root, so the next start reads no art file.
TEST(LibrarySnapshot, AStartOverASnapshotWithoutTheRootMakesItAgain) {
    Folder f;
    const fs::path picture = f.dir / "first.png", log = f.dir / "log.txt";
    ASSERT_EQ(startProgram(f, picture, log), 0) << readFile(log);
    const std::string clean = readFile(picture);
    const fs::path kept = keptSnapshot(f);
    const std::string good = readFile(kept);
    const library::DecodedSnapshot base = library::decodeSnapshot(good, keyIn(good));
    ASSERT_TRUE(base.snapshot) << base.error;
    auto hasMain = [](const library::Snapshot& s) {
        return std::any_of(s.symbols.begin(), s.symbols.end(), [](const auto& symbol) { return symbol->name == "Main"; });
    };
    ASSERT_TRUE(hasMain(*base.snapshot));
    library::Snapshot withoutMain = *base.snapshot;
    std::erase_if(withoutMain.symbols, [](const auto& symbol) { return symbol->name == "Main"; });
    const std::pair<const char*, library::Snapshot> cases[] = {{"without Main", withoutMain}, {"empty", {}}};
    for (const auto& [what, wrong] : cases) {
        writeFile(kept, library::encodeSnapshot(wrong, keyIn(good)));
        const fs::path shot = f.dir / "again.png";
        EXPECT_EQ(startProgram(f, shot, log), 0) << what << ": " << readFile(log);
        EXPECT_TRUE(readFile(shot) == clean) << what;
        const library::DecodedSnapshot remade = library::decodeSnapshot(readFile(kept), keyIn(good));
        ASSERT_TRUE(remade.snapshot) << what << ": " << remade.error;
        EXPECT_TRUE(hasMain(*remade.snapshot)) << what;
    }
}

TEST(LibrarySnapshot, APipeOrFolderInTheSnapshotsPlaceIsSaidAsSuch) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directories(p); }, "a folder is in its place"},
        {"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a named pipe is in its place"},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "a device is in its place"},
    };
    for (const Case& c : cases) {
        Folder f;
        fs::create_directories(f.snapshot.parent_path());
        c.make(f.snapshot);
        Library lib;
        LoadReport r = lib.loadDirectory(f.dir / "lib", f.snapshot);
        EXPECT_TRUE(r.ok()) << c.what;
        ASSERT_FALSE(r.notes.empty()) << c.what;
        EXPECT_NE(r.notes[0].find(c.reason), std::string::npos) << c.what << ": " << r.notes[0];
        EXPECT_TRUE(lib.contains("Room")) << c.what;
    }
}

// The temporary the snapshot is written through is made afresh: a link, a
// link to nothing or a named pipe planted at its name is neither followed
// nor waited on; the snapshot is then not kept, which is a note.
TEST(LibrarySnapshot, WhatLiesAtTheTemporaryNameIsNeitherFollowedNorWaitedOn) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& part, const fs::path& victim)> plant;
    };
    const Case cases[] = {
        {"link to a file of the user", [](const fs::path& part, const fs::path& victim) {
             writeFile(victim, "the user's own file");
             fs::create_symlink(victim, part);
         }},
        {"link to nothing", [](const fs::path& part, const fs::path& victim) { fs::create_symlink(victim, part); }},
        {"named pipe", [](const fs::path& part, const fs::path&) { ASSERT_EQ(::mkfifo(part.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        Folder f;
        fs::create_directories(f.snapshot.parent_path());
        const fs::path part = f.snapshot.string() + "." + std::to_string(::getpid()) + ".part";
        const fs::path victim = f.dir / "victim.txt";
        c.plant(part, victim);
        const bool victimThere = fs::exists(victim);
        Library lib;
        LoadReport r = lib.loadDirectory(f.dir / "lib", f.snapshot);
        EXPECT_TRUE(r.ok()) << c.what;
        EXPECT_TRUE(lib.contains("Room")) << c.what;
        ASSERT_EQ(r.notes.size(), 1u) << c.what;
        EXPECT_NE(r.notes[0].find("art library snapshot not kept: cannot make"), std::string::npos) << c.what << ": " << r.notes[0];
        EXPECT_FALSE(fs::exists(f.snapshot)) << c.what;
        EXPECT_EQ(fs::exists(victim), victimThere) << c.what;
        if (victimThere) {
            EXPECT_EQ(readFile(victim), "the user's own file") << c.what;
        }
    }
}

// Temporaries that killed writers left are removed by a later load; those
// a live writer may still be writing, and files not ours, stay.
TEST(LibrarySnapshot, TemporariesOfWritersThatAreGoneAreRemoved) {
    Folder f;
    const fs::path cache = f.snapshot.parent_path();
    fs::create_directories(cache);
    const std::string own = f.snapshot.filename().string();
    auto aged = [](const fs::path& p, std::chrono::minutes age) {
        fs::last_write_time(p, fs::file_time_type::clock::now() - age);
    };
    const fs::path gone = cache / (own + ".999999999.part");                          // no such process
    const fs::path otherBuild = cache / "library-0123456789abcdef.bin.999999998.part";  // another build's, gone
    const fs::path old = cache / (own + ".1.part");                                   // a live process, but an hour old
    const fs::path live = cache / (own + ".1.part.x");                                // not a temporary's name
    const fs::path writing = cache / ("library-0123456789abcdef.bin." + std::to_string(::getppid()) + ".part");
    const fs::path notOurs = cache / "notes.999999999.part";
    for (const fs::path& p : {gone, otherBuild, old, live, writing, notOurs}) writeFile(p, "half a snapshot");
    aged(old, std::chrono::minutes(60));
    fs::create_symlink("/nowhere", cache / (own + ".999999997.part"));
    Library lib;
    LoadReport r = lib.loadDirectory(f.dir / "lib", f.snapshot);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.notes.empty());
    for (const fs::path& p : {gone, otherBuild, old, cache / (own + ".999999997.part")})
        EXPECT_FALSE(fs::symlink_status(p).type() != fs::file_type::not_found) << p;
    for (const fs::path& p : {live, writing, notOurs}) EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::exists(f.snapshot));
}

// However large a field's size, fitting its text ends: it tries a bounded
// number of sizes and settles on the smallest it may shrink to.
TEST(TextFit, EndsForAnySize) {
    struct Counting : ApproximateTextMeasurer {
        mutable int calls = 0;
        Size measure(const TextFieldDef& def, std::string_view text, double wrapWidth) const override {
            ++calls;
            return ApproximateTextMeasurer::measure(def, text, wrapWidth);
        }
    };
    for (double size : {3e9, 1e17, 1e300}) {
        TextFieldDef def;
        def.size = size;
        def.text = "Hola";
        Counting measurer;
        EXPECT_EQ(FittedTextSize(def, def.text, measurer), size * kMinFitScale) << size;
        EXPECT_LE(measurer.calls, 600) << size;
    }
}
