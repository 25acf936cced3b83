// reduction_solver.h: solves a board of any side the way a patient player does, row by row.
#pragma once

#include <optional>
#include <vector>

// Places the top rows one by one, then the last two rows column by column, then turns the
// last square of four; each step is a breadth-first search over the hole and the one to three
// tiles it places, the tiles already placed held still. `homes` reads as homesByPlace gives
// it (the hole's home is the last place). The result is the places to click in turn, not a
// shortest solution; empty when the board cannot be solved.
std::optional<std::vector<int>> solveByRows(const std::vector<int>& homes, int n);
