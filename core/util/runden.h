#pragma once
// The two rounding rules of the program; each caller keeps its rule.

// Rounds to `stellen` decimals, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4, 0.125 -> 0.12 with 2 decimals). A value that cannot be held
// as a 64-bit integer after scaling raises std::range_error.
double _Runden(int stellen, double wert);

// Rounds to `stellen` (>= 0) decimals, halves away from zero (2.5 -> 3,
// -2.5 -> -3, 0.125 -> 0.13); results between -1e-8 and 1e-8 become 0.
double _Runden_Kaufmaennisch(int stellen, double wert);
