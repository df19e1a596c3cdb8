#include "core/logfile/recordchecksum.h"

#include <QVarLengthArray>

namespace {

// Fixed for every installation and every logger: the loggers compute the same chain.
constexpr quint8 T[256] = {
    35,  79,  207, 196, 234, 222, 77,  205, 147, 104, 34,  193, 125, 249, 27,  225, 143, 241, 213, 111, 187, 212,
    85,  83,  141, 137, 233, 10,  52,  50,  231, 68,  98,  113, 11,  38,  74,  56,  242, 90,  17,  14,  171, 180,
    236, 75,  20,  202, 114, 178, 244, 33,  1,   80,  62,  246, 117, 167, 135, 29,  65,  182, 149, 57,  124, 66,
    101, 133, 122, 131, 191, 22,  145, 159, 176, 250, 173, 136, 166, 217, 130, 109, 89,  235, 168, 209, 5,   115,
    91,  148, 82,  179, 99,  97,  129, 24,  94,  4,   153, 161, 181, 46,  88,  123, 43,  184, 95,  232, 102, 127,
    185, 174, 218, 189, 13,  223, 41,  238, 229, 186, 248, 100, 226, 210, 58,  64,  188, 72,  157, 105, 255, 206,
    194, 224, 92,  254, 73,  119, 6,   199, 152, 251, 3,   87,  7,   169, 86,  154, 76,  15,  26,  139, 60,  230,
    108, 237, 45,  53,  215, 214, 16,  128, 51,  54,  84,  107, 150, 219, 32,  28,  197, 134, 177, 198, 164, 93,
    190, 144, 103, 71,  201, 40,  67,  70,  49,  8,   42,  162, 0,   240, 158, 23,  19,  151, 156, 9,   192, 245,
    175, 112, 208, 211, 253, 31,  243, 216, 110, 120, 116, 195, 78,  96,  81,  183, 163, 106, 69,  146, 21,  126,
    36,  132, 252, 140, 25,  227, 61,  142, 221, 37,  172, 155, 138, 30,  220, 44,  160, 165, 63,  204, 55,  200,
    47,  59,  39,  2,   121, 48,  170, 18,  247, 203, 228, 239, 118, 12,
};

// Code characters '0'..'Z': the hexadecimal digit each stands for, -1 for none.
constexpr qint8 A[43] = {
    0,  1,  2,  3,  4,  5,  6,  7, 8, 9, // 0..9
    -1, -1, -1, -1, -1, -1, -1,          // : ; < = > ? @
    10, 11, 12, 13, 14, 15,              // A..F
    0,  1,  2,  3,  4,  5,  6,  7, 8, 9, // G..P
    10, 11, 12, 13, 14, 15,              // Q..V
    -1, -1, -1, -1,                      // W..Z
};

// The chain step for every character code: TK[k][h] = T[h xor k]. The row address depends only
// on the character, so the step's critical path is one load instead of an xor and a load; the
// rows of the few characters a record uses stay in the first-level cache.
struct StepTable
{
    quint8 row[256][256];
};
constexpr StepTable makeStepTable()
{
    StepTable t{};
    for (int k = 0; k < 256; ++k)
        for (int h = 0; h < 256; ++h)
            t.row[k][h] = T[h ^ k];
    return t;
}
constexpr StepTable TK = makeStepTable();

constexpr char kPrimary[] = "0123456789ABCDEF";
constexpr char kAlternate[] = "GHIJKLMNOPQRSTUV";

// The chain h(p) = T[h(p-1) xor k(p)], h(0) = 0. L holds the latest value computed at an odd
// position and H the latest at an even one, so at the end they are the last two values, which
// one is which depending on the parity of the length. Keeping just the last two values makes
// the loop branch-free: its speed is the latency of one table lookup per character.
struct Chain
{
    quint8 cur = 0, prev = 0;
    qsizetype length = 0;
    inline void feed(quint8 k)
    {
        prev = cur;
        cur = T[cur ^ k];
        ++length;
    }
    quint16 value() const
    {
        const quint8 lo = length % 2 ? cur : prev;
        const quint8 hi = length % 2 ? prev : cur;
        return quint16(hi << 8 | lo);
    }
};

inline bool feedText(Chain &c, QStringView text)
{
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    char16_t seen = 0;
    quint8 cur = c.cur, prev = c.prev;
    for (qsizetype i = 0; i < n; ++i) {
        seen |= p[i];
        prev = cur;
        cur = TK.row[quint8(p[i])][cur];
    }
    c.cur = cur;
    c.prev = prev;
    c.length += n;
    return seen <= 255;
}

} // namespace

int RecordChecksum::digitOf(char16_t c)
{
    return (c >= u'0' && c <= u'Z') ? A[c - u'0'] : -1;
}

bool RecordChecksum::hash(QStringView text, quint16 &value)
{
    Chain c;
    if (!feedText(c, text)) {
        value = 0;
        return false;
    }
    value = c.value();
    return true;
}

bool RecordChecksum::hashFields(const QStringView *fields, qsizetype count, quint16 &value)
{
    Chain c;
    for (qsizetype i = 0; i + 1 < count; ++i) {
        if (i > 0)
            c.feed(quint8(';'));
        if (!feedText(c, fields[i])) {
            value = 0;
            return false;
        }
    }
    value = c.value();
    return true;
}

quint16 RecordChecksum::hashBytes(const char *data, qsizetype size)
{
    Chain c;
    for (qsizetype i = 0; i < size; ++i)
        c.feed(quint8(data[i]));
    return c.value();
}

bool RecordChecksum::decode(QStringView field, Order order, quint16 &value)
{
    if (field.size() < 4)
        return false;
    int d[4];
    for (int i = 0; i < 4; ++i) {
        d[i] = digitOf(field[i].unicode());
        if (d[i] < 0)
            return false;
    }
    // d[0..3] are the digits of c1..c4.
    if (order == Order::BytesLowDigitFirst)
        value = quint16(d[1] << 12 | d[0] << 8 | d[3] << 4 | d[2]);
    else
        value = quint16(d[3] << 12 | d[2] << 8 | d[1] << 4 | d[0]);
    return true;
}

void RecordChecksum::encode(quint16 value, Order order, bool alternate, char out[4])
{
    const char *digits = alternate ? kAlternate : kPrimary;
    const int h0 = value & 0xF, h1 = (value >> 4) & 0xF, h2 = (value >> 8) & 0xF, h3 = (value >> 12) & 0xF;
    if (order == Order::BytesLowDigitFirst) {
        out[0] = digits[h2];
        out[1] = digits[h3];
        out[2] = digits[h0];
        out[3] = digits[h1];
    } else {
        out[0] = digits[h0];
        out[1] = digits[h1];
        out[2] = digits[h2];
        out[3] = digits[h3];
    }
}

QByteArray RecordChecksum::encode(quint16 value, Order order, bool alternate)
{
    char out[4];
    encode(value, order, alternate, out);
    return QByteArray(out, 4);
}

static int checkFields(const QStringView *fields, qsizetype count, const tmeasrec &record)
{
    quint16 computed = 0;
    if (!RecordChecksum::hashFields(fields, count, computed))
        return 1;
    quint16 stored = 0;
    if (!RecordChecksum::decode(record.checksum, RecordChecksum::Order::BytesLowDigitFirst, stored))
        return 1; // the same four characters fail in the other order too
    if (stored == computed)
        return 0;
    RecordChecksum::decode(record.checksum, RecordChecksum::Order::DigitsLowFirst, stored);
    return stored == computed ? 0 : 1;
}

int CRCCheck(const RecordFields &fields, const tmeasrec &record)
{
    return checkFields(fields.data(), fields.size(), record);
}

int CRCCheck(const QStringList &fields, const tmeasrec &record)
{
    QVarLengthArray<QStringView, 32> views;
    views.reserve(fields.size());
    for (const QString &f : fields)
        views.append(QStringView(f));
    return checkFields(views.constData(), views.size(), record);
}
