// puzzle.h: the tests' own view of a board: which cell sits where, a solvability check and a
// small solver, written apart from the engine so that they can judge it.
#pragma once

#include "board/tile_engine.h"

#include <optional>
#include <vector>

// Reading order of the board: entry p is the home place (row * n + col) of the cell standing at
// place p. The empty cell's home is the bottom right place on every board of the game.
std::vector<int> homesByPlace(const TileBoard& board);

// The textbook rule with the hole's home bottom right: count inversions among the tiles; on an
// odd side they must be even, on an even side their sum with the hole's rows from the bottom
// row must be even.
bool solvableByInversions(const std::vector<int>& homes, int n);

// A shortest solution of a 3 x 3 board (iterative deepening A*): the places, in order, whose
// cell the player clicks. Empty when the board cannot be solved.
std::optional<std::vector<int>> solve3x3(const std::vector<int>& homes);
