/*
 * Packs the restriction mask into one integer and unpacks it, falling back to full restriction.
 */
#include "core/app/restrictioncodec.h"

#include "core/app/textutils.h"

namespace RestrictionCodec {

int encode(const QString &mask)
{
    return TextUtils::binToInt(mask) * Multiplier + Addend;
}

QString decode(qint64 stored)
{
    const QString all(MaskDigits, QLatin1Char('1'));
    // Mask "000000101" is 5, stored as 5 * 13 + 7 = 72; 73 leaves remainder 1 and is rejected.
    if (stored < Addend || (stored - Addend) % Multiplier != 0)
        return all;
    const qint64 value = (stored - Addend) / Multiplier;
    // Keeps the cast below from dropping high bits.
    if (value > 0xFFFFFFFFLL)
        return all;
    const QString bits = TextUtils::intToBin(uint32_t(value));
    if (bits.size() > MaskDigits)
        return all;
    return bits.rightJustified(MaskDigits, QLatin1Char('0'));
}

} // namespace RestrictionCodec
