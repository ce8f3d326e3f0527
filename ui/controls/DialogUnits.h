#pragma once
// The dialogs are laid out in dialog units of a 9-point font: x and y pixels are units × 7 / 4.
inline int Dlu(int units) { return (units * 7 + 2) / 4; }
