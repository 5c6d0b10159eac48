#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>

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
