// Fuzzes the three line splitters, the record parser and the record checksum.
// Input: byte 0 picks the splitter (bits 0-1) and the text form (bit 2: bytes as 16-bit
// characters, reaching characters above 255); byte 1 the length of the value array (0..31);
// the rest is the line. Run: build/fuzz/fuzz/fuzz_records -max_len=100000 corpus/
#include "core/logfile/linesplitter.h"
#include "core/logfile/recordchecksum.h"
#include "core/logfile/tmeasrec.h"

#include <cstdint>
#include <cstdlib>

#define FUZZ_CHECK(cond)                                                                                               \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            __builtin_trap();                                                                                          \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int modeBits = data[0] & 3;
    const bool wide = data[0] & 4;
    const qsizetype valueCount = data[1] & 31;
    data += 2;
    size -= 2;

    QString line;
    if (wide)
        line = QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
    else
        line = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));

    const LineSplitter::Mode mode = modeBits == 0   ? LineSplitter::Mode::Loose
                                    : modeBits == 1 ? LineSplitter::Mode::Strict
                                                    : LineSplitter::Mode::Plain;
    RecordFields fields;
    LineSplitter::split(mode, line, fields);

    if (mode == LineSplitter::Mode::Plain || (mode == LineSplitter::Mode::Strict && !line.contains(u'"'))) {
        // Without quoting the fields join back to the line.
        QString joined;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i)
                joined += u';';
            joined += fields[i];
        }
        FUZZ_CHECK(joined == line || (mode == LineSplitter::Mode::Strict && line.isEmpty() && fields.isEmpty()));
    }

    tmeasrec rec;
    rec.setValueCount(valueCount);
    rec.ReadFromLst(fields);
    FUZZ_CHECK(rec.val.size() == valueCount);
    FUZZ_CHECK(fields.size() >= 6 || rec.Error == QLatin1String("File"));
    FUZZ_CHECK(rec.nrofvalue == 0 || (rec.event == 5 && rec.nrofvalue == fields.size() - 5));

    const int crc = CRCCheck(fields, rec);
    FUZZ_CHECK(crc == 0 || crc == 1);

    // A record given the checksum of its own text passes in both orders.
    quint16 h = 0;
    if (fields.size() >= 6 && RecordChecksum::hashFields(fields.data(), fields.size(), h)) {
        for (auto order : {RecordChecksum::Order::BytesLowDigitFirst, RecordChecksum::Order::DigitsLowFirst}) {
            rec.checksum = QString::fromLatin1(RecordChecksum::encode(h, order, data[0] & 8));
            FUZZ_CHECK(CRCCheck(fields, rec) == 0);
        }
    }
    return 0;
}
