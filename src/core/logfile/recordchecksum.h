#pragma once
#include "core/logfile/recordfields.h"
#include "core/logfile/tmeasrec.h"

#include <QByteArray>
#include <QStringList>
#include <QStringView>

#include <cstdint>

// The four-character checksum that closes every record of a measurement file.
//
// The value is a Pearson hash chain over the record's text (all fields but the last, joined by
// ";"): h(p) = T[h(p-1) xor code(p)], h(0) = 0; the low byte keeps the latest value computed at
// an odd position, the high byte the latest at an even one. The field writes the 16-bit value
// with the hexadecimal code alphabet (two characters per digit) in one of two orders; both are
// accepted when reading.
class RecordChecksum
{
public:
    enum class Order {
        BytesLowDigitFirst, // high byte first, each byte low digit first: h2 h3 h0 h1
        DigitsLowFirst,     // four digits least significant first: h0 h1 h2 h3
    };

    // Hash of a text; false (and 0) when a character lies above code 255.
    static bool hash(QStringView text, quint16 &value);
    // Hash of the fields 1..n-1 joined by ";", computed without building the joined text.
    static bool hashFields(const QStringView *fields, qsizetype count, quint16 &value);
    static quint16 hashBytes(const char *data, qsizetype size);

    // Decodes the first four characters of a checksum field in one order; false when a
    // character is missing or stands for no digit.
    static bool decode(QStringView field, Order order, quint16 &value);
    // Writes a value in an order; alternate picks the second code character of every digit
    // ("G".."V") instead of "0".."9"/"A".."F". Always four ASCII characters.
    static void encode(quint16 value, Order order, bool alternate, char out[4]);
    static QByteArray encode(quint16 value, Order order, bool alternate = false);

    // The digit a code character stands for, or -1.
    static int digitOf(char16_t c);
};

// 0 when the record's checksum field matches its text in either order, 1 otherwise (also when
// the field cannot be decoded or the text holds a character above code 255). `record.checksum`
// holds the last field as ReadFromLst left it.
int CRCCheck(const RecordFields &fields, const tmeasrec &record);
int CRCCheck(const QStringList &fields, const tmeasrec &record);
