#pragma once
#include <QString>

// The restriction mask is kept in the per-user store ("sec") as a number: the mask's nine
// base-2 digits read as an integer, times a multiplier, plus an addend. Both are fixed for every
// installation. It is the store's encoding of that value, so it lives with the store: the
// store writes "nothing restricted" at start-up, and the access restrictions build on it.
namespace RestrictionCodec {
inline constexpr int Multiplier = 13;
inline constexpr int Addend = 7;
inline constexpr int MaskDigits = 9;

int encode(const QString &mask);
// Nine "0"/"1" digits; a stored value that is not valid gives "111111111" (everything restricted).
QString decode(qint64 stored);
} // namespace RestrictionCodec
