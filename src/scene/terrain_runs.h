#pragma once
// The two text forms of walk data that are stored, saved and exported.
//
// Run list: the cells of a grid numbered from 1 in row order
// (row * nCols + col + 1); the list holds, rising, the numbers of the cells at
// which the state changes, starting from "blocked" before cell 1, and ends
// with -1. [1, -1] is a grid walkable everywhere, [-1] one blocked everywhere.
// A list is only right for the grid size it was made for.
//
// Base cache: the cells an item's base blocks, as runs of one row each,
// "row;firstCol;count" joined by "|": "5;19;8|6;22;3" is row 5 columns 19 to
// 26 and row 6 columns 22 to 24. The empty text is no cache.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scene/walk_grid.h"

// --- run lists ------------------------------------------------------------------------------------

// Decodes a run list into the grid exactly as the stored grids are applied:
// the cells are walked in row order with a pointer into the list, each match
// of the entry under the pointer flips the state and moves the pointer on,
// and cells in the walkable state are set. Cells are never cleared, and an
// entry that is out of order or out of range stops all further flips (the
// pointer waits on it for ever), so a bad list decodes silently wrong: check
// it first with CheckRunList when it comes from outside.
void DecodeRunList(std::span<const int> runs, WalkGrid& grid);

// Why a run list cannot belong to a grid of that size, or nothing when it
// can: the numbers must rise strictly, lie in 1..nRows * nCols, and the list
// must end with -1 (and hold no other -1).
std::optional<std::string> CheckRunList(std::span<const int> runs, int nRows, int nCols);

// CheckRunList against the grid's size, then DecodeRunList. On a refused list
// the grid is left untouched and the reason is returned, so that the caller
// can log it and build the grid by scanning instead.
std::optional<std::string> LoadRunList(std::span<const int> runs, WalkGrid& grid);

// The run list of a grid: in row order, every change between blocked and
// walkable appends the cell's number, then -1.
std::vector<int> EncodeRunList(const WalkGrid& grid);

// The exported text of a run list: each number followed by ",", then "-1"
// ({5, 8, -1} gives "5,8,-1"). A list that lacks the final -1 still gets it.
std::string RunListText(std::span<const int> runs);

// Reads "5,8,-1" (decimal integers separated by ",", blanks and line ends
// around them allowed, a trailing "," allowed) back into a list; the reason
// when the text is not of that form. The empty text is the empty list.
struct RunListParse {
    std::vector<int> runs;
    std::optional<std::string> error;
    bool ok() const { return !error; }
};
RunListParse ParseRunListText(std::string_view text);

// --- base caches ----------------------------------------------------------------------------------

// Encodes parallel row / column lists as base-cache text: in list order, a
// run goes on while the next entry lies in the same row, one column further;
// a row change always starts a new run. Empty lists give the empty text
// (whether the cache counts as filled is the item's business). Lists of
// unequal length are read up to the shorter one.
std::string ZipBaseCache(std::span<const int> rows, std::span<const int> cols);

// Decodes base-cache text into the parallel lists. The empty text changes
// nothing; any other text that reads correctly replaces both lists, run after
// run (a count of 0 or 1 gives the single first cell). Text that does not
// read (not three non-negative decimal numbers per run, or more than
// MaxBaseCacheCells cells) leaves the lists untouched and gives the reason.
inline constexpr int MaxBaseCacheCells = 1 << 20;
std::optional<std::string> UnzipBaseCache(std::string_view text, std::vector<int>& rows, std::vector<int>& cols);

// Why a cache's cells cannot belong to a grid of that size (a cell outside
// it, or lists of unequal length), or nothing when every cell lies inside.
std::optional<std::string> CheckBaseCache(std::span<const int> rows, std::span<const int> cols, int nRows,
                                          int nCols);
