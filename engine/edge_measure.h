// Edge-run measurement on the edge map: how far an edge runs away from a step
// on either side, the isolated 2 x 2 square test and the run strength derived
// from the two lengths of a run. Map only, the same at every depth; reads
// outside the image land on the map's zero margins.
#pragma once

#include "edge_map.h"

namespace aa {

// Length of the run left of column p on row y (pixels p - 1, p - 2, ...).
int measureRunLeft(int p, int y, const EdgeMap& map);
// Length of the run right of column x on row y (pixels x + 1, x + 2, ...).
int measureRunRight(int x, int y, const EdgeMap& map);
// Length of the run above row p in column x (pixels p - 1, p - 2, ...).
int measureRunUp(int x, int p, const EdgeMap& map);
// Length of the run below row y in column x (pixels y + 1, y + 2, ...).
int measureRunDown(int x, int y, const EdgeMap& map);

// dir: 0 left, 1 right, 2 up, 3 down. True when the 2 x 2 square on that side
// of (x, y) has no edge inside and differs from all eight pixels beside it.
bool isIsolatedSquare(int dir, int x, int y, int w, int h, const EdgeMap& map);

// Run strength of a run of length g (from the step) whose far end reaches back
// n (g, n > 0). Can be 0, negative or above softness; the caller clamps it.
int runShapeWeight(int dir, int g, int n, int softness, int x, int y, int w, int h, const EdgeMap& map);

}  // namespace aa
