/*
 * Converts walk grids and base cells to compact number texts and back, and checks the numbers
 * against a grid's size. A run list passes through a vector of int: grid, list, text on the way
 * out, and text, list, check, grid on the way in. ParseRunListText judges form, CheckRunList
 * judges order and range, and DecodeRunList reports nothing, so the check belongs before the
 * decoding. Base caches go straight between text and parallel row and column lists, with
 * CheckBaseCache for the grid bounds. Failures come back as a reason text.
 */
#include "scene/terrain_runs.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace {

// Cell numbers start at 1, so this is never a cell; in DecodeRunList it is below next and so stops
// the loop.
constexpr int EndOfRuns = -1;

std::string Describe(std::string_view what, long long index, long long value) {
    return std::string(what) + " (entry " + std::to_string(index) + " = " + std::to_string(value) + ")";
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A whole decimal integer (an optional leading "-", then digits only).
std::optional<int> ParseInt(std::string_view s) {
    int value = 0;
    if (s.empty()) return std::nullopt;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it cannot use, so the end test refuses "12x"; ec
    // covers a text without digits and values beyond int.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

// --- run lists ------------------------------------------------------------------------------------

void DecodeRunList(std::span<const int> runs, WalkGrid& grid) {
    // Equivalent to walking every cell with a pointer into the list, but run
    // by run: an entry below the next cell number, or beyond the last cell,
    // can never match again, so the state in force then lasts to the end.
    const int cells = grid.nCells();
    const int cols = grid.nCols();
    auto setRange = [&](int firstNumber, int lastNumber) {  // inclusive, 1-based
        // Back from 1-based numbers: with 5 columns, cell 7 is row 1, column 1.
        for (int n = firstNumber; n <= lastNumber; ++n) grid.SetWalkable((n - 1) / cols, (n - 1) % cols);
    };
    // Must come before any call of setRange, which divides by cols.
    if (cells == 0) return;
    bool walkable = false;
    int next = 1;  // the next cell number to visit
    for (int entry : runs) {
        if (entry < next || entry > cells) break;
        // For 5, 8, -1 on 10 cells: 5 turns the state walkable and sets cell 5; 8 sets 6 to 7 and
        // turns it blocked; -1 ends the loop. Cells 5 to 7 are set.
        if (walkable) setRange(next, entry - 1);
        walkable = !walkable;
        if (walkable) setRange(entry, entry);
        next = entry + 1;
    }
    // An odd number of changes leaves the last run open: 5, -1 on 10 cells sets 5 to 10.
    if (walkable) setRange(next, cells);
}

std::optional<std::string> CheckRunList(std::span<const int> runs, int nRows, int nCols) {
    if (runs.empty() || runs.back() != EndOfRuns) return std::string("the run list does not end with -1");
    // Widened before multiplying so that large sizes do not overflow int; a negative size counts
    // as 0, and then only the list holding just -1 passes.
    const long long cells = static_cast<long long>(std::max(nRows, 0)) * std::max(nCols, 0);
    long long previous = 0;
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
        const long long n = runs[i];
        if (n < 1 || n > cells)
            return Describe("a cell number outside the " + std::to_string(nRows) + " x " + std::to_string(nCols) +
                                " grid",
                            static_cast<long long>(i), n);
        if (n <= previous) return Describe("the cell numbers do not rise strictly", static_cast<long long>(i), n);
        previous = n;
    }
    return std::nullopt;
}

std::optional<std::string> LoadRunList(std::span<const int> runs, WalkGrid& grid) {
    if (auto error = CheckRunList(runs, grid.nRows(), grid.nCols())) return error;
    DecodeRunList(runs, grid);
    return std::nullopt;
}

std::vector<int> EncodeRunList(const WalkGrid& grid) {
    std::vector<int> runs;
    bool walkable = false;
    const auto& cells = grid.Cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool cell = cells[i] == WalkGrid::Walkable;
        // Blocked, blocked, walkable, walkable, blocked gives 3, 5, -1. A walkable run that
        // reaches the last cell gets no closing number.
        if (cell != walkable) {
            walkable = cell;
            runs.push_back(static_cast<int>(i) + 1);
        }
    }
    runs.push_back(EndOfRuns);
    return runs;
}

std::string RunListText(std::span<const int> runs) {
    std::string out;
    std::size_t count = runs.size();
    // Set aside because -1 is appended below in any case; it would otherwise appear twice.
    if (count > 0 && runs.back() == EndOfRuns) --count;
    for (std::size_t i = 0; i < count; ++i) {
        out += std::to_string(runs[i]);
        out += ',';
    }
    out += "-1";
    return out;
}

RunListParse ParseRunListText(std::string_view text) {
    RunListParse result;
    text = Trim(text);
    if (text.empty()) return result;
    // Drops one comma only: "5,8," reads as 5, 8, while "5,," leaves an empty entry, which is
    // refused.
    if (text.back() == ',') text.remove_suffix(1);
    std::size_t index = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = Trim(text.substr(0, comma));
        auto value = ParseInt(item);
        if (!value) {
            result.runs.clear();
            result.error = "run list entry " + std::to_string(index) + " is not a whole number: \"" +
                           std::string(item.substr(0, 20)) + "\"";
            return result;
        }
        result.runs.push_back(*value);
        ++index;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return result;
}

// --- base caches ----------------------------------------------------------------------------------

std::string ZipBaseCache(std::span<const int> rows, std::span<const int> cols) {
    const std::size_t count = std::min(rows.size(), cols.size());
    std::string out;
    std::size_t i = 0;
    while (i < count) {
        const int row = rows[i];
        const int first = cols[i];
        // j stops one past the run, so j - i is its length. Rows 5, 5, 6 with columns 19, 20, 22
        // give "5;19;2|6;22;1".
        std::size_t j = i + 1;
        while (j < count && rows[j] == row && static_cast<long long>(cols[j]) == cols[j - 1] + 1LL) ++j;
        if (!out.empty()) out += '|';
        out += std::to_string(row) + ';' + std::to_string(first) + ';' + std::to_string(j - i);
        i = j;
    }
    return out;
}

std::optional<std::string> UnzipBaseCache(std::string_view text, std::vector<int>& rows, std::vector<int>& cols) {
    if (text.empty()) return std::nullopt;
    std::vector<int> newRows, newCols;
    std::size_t group = 0;
    while (true) {
        const std::size_t bar = text.find('|');
        const std::string_view run = text.substr(0, bar);
        int numbers[3] = {0, 0, 0};
        std::string_view rest = run;
        for (int k = 0; k < 3; ++k) {
            const std::size_t semi = rest.find(';');
            // The first two numbers need a ; after them and the third must have none, so "5;19"
            // and "5;19;8;1" both fail here.
            if ((k < 2) == (semi == std::string_view::npos))
                return "base cache group " + std::to_string(group) + " is not row;column;count: \"" +
                       std::string(run.substr(0, 40)) + "\"";
            auto value = ParseInt(rest.substr(0, semi));
            if (!value || *value < 0)
                return "base cache group " + std::to_string(group) + " holds no non-negative number: \"" +
                       std::string(run.substr(0, 40)) + "\"";
            numbers[k] = *value;
            if (k < 2) rest.remove_prefix(semi + 1);
        }
        const int count = std::max(numbers[2], 1);
        // Tested before the cells are added, so a huge count is refused without filling memory.
        if (static_cast<long long>(newRows.size()) + count > MaxBaseCacheCells)
            return "base cache holds more than " + std::to_string(MaxBaseCacheCells) + " cells";
        // Keeps numbers[1] + c within int in the loop below.
        if (static_cast<long long>(numbers[1]) + count - 1 > INT_MAX)
            return "base cache group " + std::to_string(group) + " runs past the largest column";
        for (int c = 0; c < count; ++c) {
            newRows.push_back(numbers[0]);
            newCols.push_back(numbers[1] + c);
        }
        ++group;
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    rows = std::move(newRows);
    cols = std::move(newCols);
    return std::nullopt;
}

std::optional<std::string> CheckBaseCache(std::span<const int> rows, std::span<const int> cols, int nRows,
                                          int nCols) {
    // Equal lengths must be settled first, since the loop indexes both lists by one counter. Two
    // empty lists pass.
    if (rows.size() != cols.size())
        return "the base cache has " + std::to_string(rows.size()) + " rows but " + std::to_string(cols.size()) +
               " columns";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] < 0 || rows[i] >= nRows || cols[i] < 0 || cols[i] >= nCols)
            return "base cache cell " + std::to_string(i) + " (" + std::to_string(rows[i]) + ", " +
                   std::to_string(cols[i]) + ") lies outside the " + std::to_string(nRows) + " x " +
                   std::to_string(nCols) + " grid";
    }
    return std::nullopt;
}
