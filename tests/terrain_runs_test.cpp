// Run lists and base-cache text: decoding exactly as stored grids are
// applied, encoding, the exported text, and the checks that keep a list made
// for another grid size (or a damaged one) from turning into a wrong grid.
#include <gtest/gtest.h>

#include <random>

#include "scene/terrain_runs.h"

namespace {

// The decoding written out cell by cell, with the pointer into the list; the
// run-by-run decoder must give the same grid for every list, good or bad.
void DecodeCellByCell(const std::vector<int>& runs, WalkGrid& grid) {
    // Index of the entry being waited for. It moves on only when that entry equals the current
    // cell number, so an entry that has already been passed holds back everything after it.
    std::size_t pointer = 0;
    bool inside = false;
    // Cells are numbered from 1, row by row, and the count carries on across row ends: in a 2 x 4
    // grid, row 1 column 0 is cell 5.
    int n = 1;
    for (int r = 0; r < grid.nRows(); ++r) {
        for (int c = 0; c < grid.nCols(); ++c, ++n) {
            // The size test must come first, as the pointer may have run off the list. The closing
            // -1 needs no case of its own: n is at least 1, so it never matches.
            if (pointer < runs.size() && runs[pointer] == n) {
                inside = !inside;
                ++pointer;
            }
            // The toggle comes before the marking, so an opening entry is itself walkable and a
            // closing entry is the first blocked cell: 5, 8 marks 5, 6 and 7.
            if (inside) grid.SetWalkable(r, c);
        }
    }
}

// Scans in numbering order, so the result always rises and can be compared directly with a list
// written in rising order.
std::vector<int> WalkableNumbers(const WalkGrid& grid) {
    std::vector<int> out;
    for (int r = 0; r < grid.nRows(); ++r)
        for (int c = 0; c < grid.nCols(); ++c)
            if (grid.IsWalkable(r, c)) out.push_back(grid.CellNumber(r, c));
    return out;
}

// Takes the generator by reference, so each call continues the caller's sequence and one seed
// fixes a whole series of grids.
WalkGrid RandomGrid(std::mt19937& rng, int rows, int cols) {
    WalkGrid grid(rows, cols);
    // Compared below with a draw from 0 to 3: density 0 sets no cell, 2 sets about half of them,
    // and 4 sets every one. Entirely blocked and entirely open grids therefore turn up regularly.
    const unsigned density = rng() % 5;  // 0 = all blocked ... 4 = mostly walkable
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (rng() % 4 < density) grid.SetWalkable(r, c);
    return grid;
}

// --- decoding -------------------------------------------------------------------------------------

TEST(RunListDecodeTest, ListsMarkTheCellsBetweenToggles) {
    struct Case {
        const char* what;
        int rows, cols;
        std::vector<int> runs;
        std::vector<int> walkable;  // cell numbers
    };
    // Entries switch the state in turn. For 2, 4, 5, 6 over six cells: on at 2, off at 4, on at 5,
    // off at 6, which leaves 2, 3 and 5 walkable.
    const Case cases[] = {
        {"5, 8 over 2 x 4 marks row 1, columns 0 to 2", 2, 4, {5, 8, -1}, {5, 6, 7}},
        {"an empty list marks nothing", 2, 4, {}, {}},
        {"-1 alone marks nothing", 2, 4, {-1}, {}},
        {"1, -1 is walkable everywhere", 2, 4, {1, -1}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"an odd count runs to the end of the grid", 2, 4, {7, -1}, {7, 8}},
        {"an even count ends with a blocked run", 1, 6, {2, 4, 5, 6, -1}, {2, 3, 5}},
        {"the last cell alone", 2, 4, {8, -1}, {8}},
        {"runs cross row ends", 3, 3, {3, 5, 9, -1}, {3, 4, 9}},
    };
    // Each case needs a fresh grid, since decoding only adds cells and marks from one case would
    // show up in the next.
    for (const Case& c : cases) {
        WalkGrid grid(c.rows, c.cols);
        DecodeRunList(c.runs, grid);
        EXPECT_EQ(WalkableNumbers(grid), c.walkable) << c.what;
    }
}

// The list 3, 4 marks cell 3 alone. Cells 1 and 8 lie in its blocked runs and must still stay
// walkable, so whoever wants exactly the listed grid has to start from a blocked one.
TEST(RunListDecodeTest, DecodingNeverClearsACell) {
    WalkGrid grid(2, 4);
    grid.SetWalkable(0, 0);
    grid.SetWalkable(1, 3);
    DecodeRunList(std::vector<int>{3, 4, -1}, grid);
    EXPECT_EQ(WalkableNumbers(grid), (std::vector<int>{1, 3, 8}));
}

TEST(RunListDecodeTest, AnEntryOutOfOrderStopsAllFurtherToggles) {
    // The pointer waits on 2 for ever once cell 3 has passed, so the
    // walkable state that 3 began lasts to the end of the grid.
    WalkGrid grid(1, 6);
    // Cell 3 switches to walkable; cells 4, 5 and 6 are then compared with 2 and never match, so
    // the 5 behind it is not reached.
    DecodeRunList(std::vector<int>{3, 2, 5, -1}, grid);
    EXPECT_EQ(WalkableNumbers(grid), (std::vector<int>{3, 4, 5, 6}));
}

// DecodeCellByCell is the reference here. The lists are deliberately not checked first, because
// both decoders must agree on malformed ones too.
TEST(RunListDecodeTest, RunByRunEqualsCellByCellForAnyList) {
    std::mt19937 rng(20240611);
    for (int i = 0; i < 400; ++i) {
        const int rows = 1 + static_cast<int>(rng() % 9), cols = 1 + static_cast<int>(rng() % 11);
        std::vector<int> runs;
        const int length = static_cast<int>(rng() % 12);
        // Values run from -2 to one past the last cell: for 2 x 4 the remainder is 0 to 11, giving
        // -2 to 9. Negative numbers, zero and an entry just outside the grid are all covered.
        for (int k = 0; k < length; ++k) runs.push_back(static_cast<int>(rng() % (rows * cols + 4)) - 2);
        // Half the lists are sorted so that rising ones, which random draws seldom give, are well
        // represented. Repeated numbers may remain in them.
        if (rng() % 2) std::sort(runs.begin(), runs.end());
        if (rng() % 2) runs.push_back(-1);
        WalkGrid fast(rows, cols), slow(rows, cols);
        // Both grids must start as exact copies, or a difference at the end would say nothing
        // about the decoders.
        if (rng() % 3 == 0) {  // start from a grid with cells already set
            fast = RandomGrid(rng, rows, cols);
            slow = fast;
        }
        DecodeRunList(runs, fast);
        DecodeCellByCell(runs, slow);
        ASSERT_EQ(fast, slow) << "case " << i;
    }
}

// --- encoding -------------------------------------------------------------------------------------

TEST(RunListEncodeTest, SimpleGrids) {
    // With every cell walkable the run opens at 1 and reaches the end of the grid, so no closing
    // number is written, only the -1.
    WalkGrid open(3, 5);
    open.Fill(WalkGrid::Walkable);
    EXPECT_EQ(EncodeRunList(open), (std::vector<int>{1, -1}));
    EXPECT_EQ(EncodeRunList(WalkGrid(3, 5)), (std::vector<int>{-1}));
    EXPECT_EQ(EncodeRunList(WalkGrid()), (std::vector<int>{-1}));
    // Row 1, columns 0 to 2 are cells 5 to 7, and the closing 8 is the first blocked cell after
    // them. Once cell 8 is walkable too, the run would close at 9, which is not a cell, so the
    // number is left out.
    WalkGrid grid(2, 4);
    for (int c = 0; c < 3; ++c) grid.SetWalkable(1, c);
    EXPECT_EQ(EncodeRunList(grid), (std::vector<int>{5, 8, -1}));
    grid.SetWalkable(1, 3);
    EXPECT_EQ(EncodeRunList(grid), (std::vector<int>{5, -1}));
}

// Checks the encoder against the checker, the loader and the text form at once: what EncodeRunList
// makes must be accepted, must rebuild the same grid, and must survive being written and read.
TEST(RunListEncodeTest, EncodeThenDecodeGivesTheGridBack) {
    std::mt19937 rng(7);
    for (int i = 0; i < 300; ++i) {
        const WalkGrid grid = RandomGrid(rng, 1 + static_cast<int>(rng() % 40), 1 + static_cast<int>(rng() % 60));
        const std::vector<int> runs = EncodeRunList(grid);
        // CheckRunList returns a reason when it refuses a list and nothing when it accepts it, so
        // false means accepted. LoadRunList and UnzipBaseCache report in the same way.
        ASSERT_FALSE(CheckRunList(runs, grid.nRows(), grid.nCols())) << "case " << i;
        WalkGrid decoded(grid.nRows(), grid.nCols());
        ASSERT_FALSE(LoadRunList(runs, decoded));
        ASSERT_EQ(decoded, grid) << "case " << i;
        // The same through the exported text.
        const RunListParse parsed = ParseRunListText(RunListText(runs));
        ASSERT_TRUE(parsed.ok());
        ASSERT_EQ(parsed.runs, runs);
    }
}

// --- checking -------------------------------------------------------------------------------------

TEST(RunListCheckTest, ListsThatCannotBelongToTheGridAreRefused) {
    // Only a fragment of each message is pinned, so the wording may change as long as that word
    // stays. An early -1, as in 5, -1, 7, -1, is reported as a number outside the grid and not as
    // an early end.
    struct Case {
        const char* what;
        std::vector<int> runs;
        const char* reason;  // a fragment of the message
    };
    // All against a grid of 2 rows of 4 columns (cells 1 to 8).
    const Case cases[] = {
        {"not ascending", {5, 3, -1}, "rise"},
        {"a repeated number", {5, 5, -1}, "rise"},
        {"beyond the last cell", {5, 9, -1}, "outside"},
        {"made for a bigger grid", {1, 30, 41, -1}, "outside"},
        {"cell number 0", {0, 4, -1}, "outside"},
        {"a negative number", {-3, 4, -1}, "outside"},
        {"no -1 at the end", {5, 8}, "-1"},
        {"the empty list", {}, "-1"},
        {"-1 before the end", {5, -1, 7, -1}, "outside"},
    };
    for (const Case& c : cases) {
        const auto reason = CheckRunList(c.runs, 2, 4);
        // Must be fatal: the next line dereferences the reason, which is undefined when there is
        // none.
        ASSERT_TRUE(reason.has_value()) << c.what;
        EXPECT_NE(reason->find(c.reason), std::string::npos) << c.what << ": " << *reason;
    }
}

TEST(RunListCheckTest, GoodListsPass) {
    // Neighbouring entries are allowed: 1 to 8 in full switches at every cell and marks 1, 3, 5
    // and 7.
    for (const std::vector<int>& runs :
         {std::vector<int>{1, -1}, {-1}, {8, -1}, {5, 8, -1}, {1, 2, 3, 4, 5, 6, 7, 8, -1}})
        EXPECT_FALSE(CheckRunList(runs, 2, 4)) << runs.size();
    // A grid without cells has just one good list, the lone -1; even cell 1 lies outside it.
    EXPECT_FALSE(CheckRunList(std::vector<int>{-1}, 0, 0));
    EXPECT_TRUE(CheckRunList(std::vector<int>{1, -1}, 0, 0));
}

TEST(RunListCheckTest, ARefusedListLeavesTheGridAlone) {
    WalkGrid grid(2, 4);
    grid.SetWalkable(0, 2);
    const WalkGrid before = grid;
    // 12 is beyond the 8 cells. The check has to finish before anything is written, since decoding
    // the leading 1 would already have marked cells.
    const auto reason = LoadRunList(std::vector<int>{1, 12, -1}, grid);
    ASSERT_TRUE(reason);
    EXPECT_EQ(grid, before);
    // The good list 1, 2 marks only cell 1. Cell 3, set before either load, is still there:
    // loading adds to the grid just as decoding does.
    EXPECT_FALSE(LoadRunList(std::vector<int>{1, 2, -1}, grid));
    EXPECT_EQ(WalkableNumbers(grid), (std::vector<int>{1, 3}));
}

// --- the exported text ----------------------------------------------------------------------------

TEST(RunListTextTest, NumbersEachFollowedByACommaThenMinusOne) {
    EXPECT_EQ(RunListText(std::vector<int>{5, 8, -1}), "5,8,-1");
    EXPECT_EQ(RunListText(std::vector<int>{1, -1}), "1,-1");
    EXPECT_EQ(RunListText(std::vector<int>{-1}), "-1");
    // The end mark is written whether or not the list holds one, so an empty list and a lone -1
    // give the same text and cannot be told apart afterwards.
    EXPECT_EQ(RunListText(std::vector<int>{}), "-1");
    EXPECT_EQ(RunListText(std::vector<int>{5, 8}), "5,8,-1");
}

TEST(RunListTextTest, ReadingText) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<int> runs;
    };
    // Blanks, line ends and one comma after the last number are accepted; an empty place between
    // commas is not. Empty text reads as an empty list, which CheckRunList then refuses for want
    // of its -1, so reading well does not make a list usable.
    const Case cases[] = {
        {"5,8,-1", true, {5, 8, -1}},
        {" 5, 8,\r\n-1\r\n", true, {5, 8, -1}},
        {"5,8,-1,", true, {5, 8, -1}},
        {"", true, {}},
        {"-1", true, {-1}},
        {"5,x,-1", false, {}},
        {"5,,8,-1", false, {}},
        {"5;8;-1", false, {}},
        {"5.5,-1", false, {}},
        {"99999999999,-1", false, {}},
        {",", false, {}},
    };
    for (const Case& c : cases) {
        const RunListParse parsed = ParseRunListText(c.text);
        EXPECT_EQ(parsed.ok(), c.ok) << '"' << c.text << '"';
        // Compared for failed texts too: a text that breaks off at a bad number must give no runs,
        // not those read before it.
        EXPECT_EQ(parsed.runs, c.runs) << '"' << c.text << '"';
    }
}

// --- base caches ----------------------------------------------------------------------------------

struct Cells {
    // Parallel lists: the same index in both names one cell, with rows and columns counted from 0.
    std::vector<int> rows, cols;
    // Compares both lists element by element, so the same cells in another order are not equal.
    bool operator==(const Cells&) const = default;
};

// Keeps the order given and does not sort, which the case with falling columns relies on.
Cells CellsOf(std::initializer_list<std::pair<int, int>> cells) {
    Cells out;
    for (auto [r, c] : cells) {
        out.rows.push_back(r);
        out.cols.push_back(c);
    }
    return out;
}

TEST(BaseCacheTest, ZipJoinsConsecutiveColumnsOfOneRow) {
    struct Case {
        const char* what;
        Cells cells;
        const char* text;
    };
    // Each group is row, first column and count. Columns 19 to 26 of row 5 are eight cells, hence
    // 5;19;8. A run goes on only while the row stays the same and the column rises by exactly one.
    const Case cases[] = {
        {"no cells", {}, ""},
        {"one cell", CellsOf({{3, 7}}), "3;7;1"},
        {"the stored example", CellsOf({{5, 19}, {5, 20}, {5, 21}, {5, 22}, {5, 23}, {5, 24}, {5, 25}, {5, 26},
                                        {6, 22}, {6, 23}, {6, 24}}),
         "5;19;8|6;22;3"},
        {"a row change ends the run although the column follows", CellsOf({{4, 10}, {4, 11}, {5, 12}}),
         "4;10;2|5;12;1"},
        {"a gap in a row starts a new run", CellsOf({{4, 10}, {4, 12}}), "4;10;1|4;12;1"},
        {"falling columns are runs of one", CellsOf({{4, 11}, {4, 10}}), "4;11;1|4;10;1"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZipBaseCache(c.cells.rows, c.cells.cols), c.text) << c.what;
    // Unequal lists are read up to the shorter one.
    EXPECT_EQ(ZipBaseCache(std::vector<int>{1, 1, 1}, std::vector<int>{4, 5}), "1;4;2");
}

TEST(BaseCacheTest, UnzipTheStoredExample) {
    Cells cells;
    ASSERT_FALSE(UnzipBaseCache("5;19;8|6;22;3", cells.rows, cells.cols));
    EXPECT_EQ(cells, CellsOf({{5, 19}, {5, 20}, {5, 21}, {5, 22}, {5, 23}, {5, 24}, {5, 25}, {5, 26}, {6, 22},
                              {6, 23}, {6, 24}}));
    // Zipping the cells again must give the very same text, so a cache that is loaded and saved
    // unchanged does not alter its line.
    EXPECT_EQ(ZipBaseCache(cells.rows, cells.cols), "5;19;8|6;22;3");
}

TEST(BaseCacheTest, UnzipReplacesTheCacheExceptForTheEmptyText) {
    Cells cells = CellsOf({{1, 1}, {1, 2}});
    // Empty text leaves the cells as they were, so it cannot be used to clear a cache.
    ASSERT_FALSE(UnzipBaseCache("", cells.rows, cells.cols));
    EXPECT_EQ(cells, CellsOf({{1, 1}, {1, 2}}));
    // Any other good text replaces the old cells altogether: 1;1 and 1;2 are gone afterwards, and
    // 9;4;2 unfolds to columns 4 and 5.
    ASSERT_FALSE(UnzipBaseCache("7;3;1|8;0;0|9;4;2", cells.rows, cells.cols));
    EXPECT_EQ(cells, CellsOf({{7, 3}, {8, 0}, {9, 4}, {9, 5}}));  // counts 0 and 1 give one cell
}

TEST(BaseCacheTest, ZipThenUnzipGivesTheCellsBack) {
    std::mt19937 rng(99);
    for (int i = 0; i < 200; ++i) {
        // Cells in scan order (rows rising, columns rising in a row), often
        // with the last cell of a row next to the first of the next.
        const WalkGrid base = RandomGrid(rng, 1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 20));
        Cells cells;
        for (int r = 0; r < base.nRows(); ++r)
            for (int c = 0; c < base.nCols(); ++c)
                if (base.IsWalkable(r, c)) {
                    cells.rows.push_back(r);
                    cells.cols.push_back(c);
                }
        const std::string text = ZipBaseCache(cells.rows, cells.cols);
        // A marker cell that no grid here can contain, as they have at most 12 rows and 20
        // columns. It shows whether the cache was replaced or kept.
        Cells back = CellsOf({{99, 99}});
        ASSERT_FALSE(UnzipBaseCache(text, back.rows, back.cols));
        if (cells.rows.empty()) {
            EXPECT_EQ(back, CellsOf({{99, 99}}));  // the empty text keeps the cache
        } else {
            ASSERT_EQ(back, cells) << text;
        }
    }
    // The column goes from 10 to 11 while the row changes. Joining by column alone would give
    // 4;10;2 and bring back row 4, column 11 in place of row 5, column 11.
    Cells corner = CellsOf({{4, 10}, {5, 11}});
    Cells back;
    ASSERT_FALSE(UnzipBaseCache(ZipBaseCache(corner.rows, corner.cols), back.rows, back.cols));
    EXPECT_EQ(back, corner);
}

TEST(BaseCacheTest, TextThatDoesNotReadLeavesTheCacheAlone) {
    // Texts such as 5;19;8| begin with a good group, so the cells may only be replaced once the
    // whole text has been read. In the last entry the ninth column would be 2147483648, one more
    // than a 32-bit int can hold. Unlike the run list text, blanks and line ends are refused.
    const char* bad[] = {
        "5;19",          // two numbers
        "5;19;8;1",      // four numbers
        "a;1;2",         // not a number
        "5;19;8|",       // an empty group at the end
        "|5;19;8",       // and at the start
        "5;19;8||6;1;1", // and between
        "-1;2;3",        // a negative row
        "5;-2;3",        // a negative column
        "5;19;-2",       // a negative count
        "5; 19;8",       // blanks
        "5;19;8\r\n",    // a line end
        "0;0;2000000",   // more cells than any grid
        "0;2147483640;9",// columns beyond the largest number
    };
    for (const char* text : bad) {
        Cells cells = CellsOf({{1, 2}});
        const auto reason = UnzipBaseCache(text, cells.rows, cells.cols);
        EXPECT_TRUE(reason.has_value()) << '"' << text << '"';
        EXPECT_EQ(cells, CellsOf({{1, 2}})) << '"' << text << '"';
    }
}

TEST(BaseCacheTest, CheckAgainstTheGridSize) {
    // Rows 0 to 34 and columns 0 to 99 fit a 35 x 100 grid, so both corners pass, while row 35,
    // column 100 and column -1 are refused below.
    EXPECT_FALSE(CheckBaseCache(std::vector<int>{0, 34}, std::vector<int>{0, 99}, 35, 100));
    EXPECT_TRUE(CheckBaseCache(std::vector<int>{35}, std::vector<int>{0}, 35, 100));
    EXPECT_TRUE(CheckBaseCache(std::vector<int>{0}, std::vector<int>{100}, 35, 100));
    EXPECT_TRUE(CheckBaseCache(std::vector<int>{0}, std::vector<int>{-1}, 35, 100));
    // Lists of unequal length are refused here, although ZipBaseCache reads them up to the shorter
    // one.
    EXPECT_TRUE(CheckBaseCache(std::vector<int>{0, 1}, std::vector<int>{0}, 35, 100));
    // An empty cache fits any size, even a grid without cells.
    EXPECT_FALSE(CheckBaseCache(std::vector<int>{}, std::vector<int>{}, 0, 0));
}

}  // namespace
