/*
 * Builds logger records as text in one growing buffer and hands it to a device in blocks of about
 * 64 KiB. The loop in write() takes the gaps and extra records due at a measurement index from the
 * Positions lists, asks Climate for values at the Clock's time of day and closes the record with a
 * checksum over its text. Record number, line count and clock run on across record kinds, so the
 * order of steps in the loop decides the numbering. writeFile() wraps write() in a save that
 * replaces the target at the end; record() and checksumField() work without that state.
 */
#include "sim/support/loggerfilegenerator.h"

#include "core/app/formats.h"
#include "core/logfile/recordchecksum.h"

#include <QFile>
#include <QIODevice>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Tested after whole records, so a block may run somewhat past these 65536 bytes.
constexpr qint64 kFlushAt = 1 << 16;

// lineIndex counts records of any kind from 0 and matters for Alternating alone: records 0, 2, 4
// get the byte order, 1, 3, 5 the digit order.
RecordChecksum::Order orderFor(LoggerFileGenerator::ChecksumOrder o, qint64 lineIndex)
{
    switch (o) {
    case LoggerFileGenerator::ChecksumOrder::BytesLowDigitFirst:
        return RecordChecksum::Order::BytesLowDigitFirst;
    case LoggerFileGenerator::ChecksumOrder::DigitsLowFirst:
        return RecordChecksum::Order::DigitsLowFirst;
    case LoggerFileGenerator::ChecksumOrder::Alternating:
        break;
    }
    return lineIndex % 2 ? RecordChecksum::Order::DigitsLowFirst : RecordChecksum::Order::BytesLowDigitFirst;
}

// Sorted positions, consumed in order while the records are written.
class Positions
{
public:
    explicit Positions(QList<qint64> list) : m_list(std::move(list)) { std::sort(m_list.begin(), m_list.end()); }
    // How many times k is listed (a position may be listed more than once).
    int take(qint64 k)
    {
        // Passed positions are dropped for good, so k must not go down between calls. With {3, 1,
        // 3} sorted to {1, 3, 3}, take(1) gives 1, take(2) gives 0 and take(3) gives 2.
        while (m_i < m_list.size() && m_list[m_i] < k)
            ++m_i;
        int n = 0;
        while (m_i < m_list.size() && m_list[m_i] == k) {
            ++m_i;
            ++n;
        }
        return n;
    }

private:
    QList<qint64> m_list;
    qsizetype m_i = 0;
};

// Slowly varying values: a daily swing, a slow random walk and a little sensor noise.
class Climate
{
public:
    Climate(int channels, quint32 seed) : m_rng(seed), m_walk(channels, 0.0), m_noise(0.0, 1.0)
    {
        std::uniform_real_distribution<double> base(-1.0, 1.0);
        for (int c = 0; c < channels; ++c)
            m_offset.push_back(base(m_rng));
    }
    double value(int channel, double dayFraction)
    {
        double &w = m_walk[channel];
        // The factor pulls the walk back towards 0, so it hovers instead of drifting away: its
        // long-run spread is 0.02 / sqrt(1 - 0.995 * 0.995), about 0.2.
        w = 0.995 * w + 0.02 * m_noise(m_rng);
        // The sine is -1 at 03:00 (0.125 - 0.375 is minus a quarter turn) and +1 at 15:00 (0.625).
        const double swing = std::sin(2 * kPi * (dayFraction - 0.375)); // coldest before dawn
        if (channel % 2 == 0)
            return 20.0 + 2.0 * m_offset[channel] + 3.0 * swing + w + 0.03 * m_noise(m_rng);
        const double rh = 50.0 + 8.0 * m_offset[channel] - 10.0 * swing + 2.0 * w + 0.1 * m_noise(m_rng);
        return std::clamp(rh, 0.0, 100.0);
    }

private:
    std::mt19937 m_rng;
    std::vector<double> m_walk;
    std::vector<double> m_offset;
    std::normal_distribution<double> m_noise;
};

// Date and time texts for a running wall-clock time, recomputing the date only when the day
// changes.
class Clock
{
public:
    explicit Clock(const QDateTime &start)
        : m_day(start.date().toJulianDay()), m_seconds(start.time().msecsSinceStartOfDay() / 1000)
    {
        normalise();
    }
    void advance(qint64 seconds)
    {
        m_seconds += seconds;
        normalise();
    }
    const char *date() const { return m_date; }
    const char *time() const { return m_time; }
    double dayFraction() const { return m_seconds / 86400.0; }
    QDateTime dateTime() const
    {
        return QDateTime(QDate::fromJulianDay(m_day), QTime::fromMSecsSinceStartOfDay(int(m_seconds * 1000)));
    }

private:
    void normalise()
    {
        // Rounds down also below zero, where a plain division would round towards zero. For -60 s,
        // (86399 + 60) / 86400 is 1, so days is -1 and m_seconds becomes 86340: 23:59:00 of the
        // day before.
        const qint64 days = m_seconds >= 0 ? m_seconds / 86400 : -((86399 - m_seconds) / 86400);
        // The empty m_date forces the first date text even when no day has passed.
        if (days != 0 || m_date[0] == 0) {
            m_day += days;
            m_seconds -= days * 86400;
            const QDate d = QDate::fromJulianDay(m_day);
            std::snprintf(m_date, sizeof m_date, "%04d-%02d-%02d", d.year(), d.month(), d.day());
        }
        const int s = int(m_seconds);
        std::snprintf(m_time, sizeof m_time, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    }
    qint64 m_day;
    qint64 m_seconds;
    char m_date[16] = {};
    char m_time[16] = {};
};

void appendInt(QByteArray &line, qint64 v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    line.append(buf, r.ptr - buf);
}

void appendValue(QByteArray &line, double v, int decimals, bool point)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    // A number too long for the 64 characters is written as "0".
    if (r.ec != std::errc()) {
        line.append('0');
        return;
    }
    // to_chars uses a point whatever the locale. With point false, -0.04 at one decimal goes from
    // "-0.0" to "-0,0" here and loses its sign below: "0,0".
    if (!point)
        std::replace(buf, r.ptr, '.', ',');
    // "-0,0" reads fine but no logger writes it.
    if (buf[0] == '-' && std::all_of(buf + 1, r.ptr, [](char c) { return c == '0' || c == ',' || c == '.'; }))
        line.append(buf + 1, r.ptr - buf - 1);
    else
        line.append(buf, r.ptr - buf);
}

// Appends ";" + checksum (+ line end) to a record text.
void closeRecord(QByteArray &line, qsizetype recordStart, RecordChecksum::Order order, bool alternate, bool wrong,
                 const char *eol)
{
    // Hashed before the ";" is added, so the separator ahead of the checksum is not covered.
    // recordStart leaves out the earlier records still in the buffer.
    quint16 v = RecordChecksum::hashBytes(line.constData() + recordStart, line.size() - recordStart);
    // XOR with a non-zero constant cannot give v back, so the checksum is sure to differ: 0x1234
    // becomes 0x1335.
    if (wrong)
        v ^= 0x0101;
    char cs[4];
    RecordChecksum::encode(v, order, alternate, cs);
    line.append(';');
    line.append(cs, 4);
    line.append(eol);
}

// Ends after the event field without a ";": the callers put one ahead of each further field, and
// closeRecord() the last.
void startRecord(QByteArray &buf, qint64 nr, const Clock &clock, int event)
{
    appendInt(buf, nr);
    buf.append(';');
    buf.append(clock.date());
    buf.append(';');
    buf.append(clock.time());
    buf.append(';');
    appendInt(buf, event);
}

} // namespace

LoggerFileGenerator::LoggerFileGenerator(Options options) : m_options(std::move(options))
{}

QString LoggerFileGenerator::fileName(const Options &o)
{
    return QStringLiteral("%1_%2_%3.csv")
        .arg(o.deviceType)
        .arg(o.id)
        .arg(o.start.toString(Formats::loggerFileStampFormat()));
}

QByteArray LoggerFileGenerator::checksumField(const QByteArray &text, ChecksumOrder order, bool alternate)
{
    // A single text has no line index, so Alternating acts as for record 0.
    return RecordChecksum::encode(RecordChecksum::hashBytes(text.constData(), text.size()), orderFor(order, 0),
                                  alternate);
}

QByteArray LoggerFileGenerator::record(qint64 number, const QDateTime &when, int event, const QByteArrayList &payload,
                                       ChecksumOrder order, bool alternate)
{
    QByteArray text = QByteArray::number(number) + ';'
                      + when.toString(Formats::dateFormat() + QLatin1Char(';') + Formats::timeFormat()).toLatin1() + ';'
                      + QByteArray::number(event);
    for (const QByteArray &p : payload)
        text += ';' + p;
    return text + ';' + checksumField(text, order, alternate);
}

LoggerFileGenerator::Result LoggerFileGenerator::writeFile(const QString &path) const
{
    // QSaveFile replaces path only on commit(). Returning without it, as after a failed write(),
    // leaves an existing file as it was.
    QSaveFile f(path);
    Result r;
    if (!f.open(QIODevice::WriteOnly)) {
        r.error = f.errorString();
        return r;
    }
    r = write(&f);
    if (r.ok && !f.commit()) {
        r.ok = false;
        r.error = f.errorString();
    }
    return r;
}

LoggerFileGenerator::Result LoggerFileGenerator::write(QIODevice *out) const
{
    const Options &o = m_options;
    Result r;
    // Zero records and a zero interval are allowed: the first gives the identification record
    // alone, the second gives records of equal time.
    if (o.channels < 1 || o.records < 0 || o.intervalSeconds < 0 || !o.start.isValid()) {
        r.error = QStringLiteral("invalid options");
        return r;
    }
    const char *eol = o.lfOnly ? "\n" : "\r\n";
    const QByteArray typeText = o.deviceType.toLatin1();
    static const char *const marks[] = {"", "31999", "3199,9"};

    Positions lowBattery(o.lowBatteryBefore), otherEvent(o.otherEventBefore), gap(o.gapBefore),
        wrong(o.wrongChecksumAt), malformed(o.malformedAt);
    Climate climate(o.channels, o.seed);
    Clock clock(o.start);

    QByteArray buf;
    buf.reserve(kFlushAt + 4096);
    qint64 nr = o.firstNumber;
    qint64 valueIndex = 0;
    qint64 markIndex = 0;

    // Must run between records, never inside one: clearing buf would invalidate the start offset
    // that finish() needs. A short write counts as a failure.
    auto flush = [&]() -> bool {
        if (buf.isEmpty())
            return true;
        if (out->write(buf) != buf.size()) {
            r.error = out->errorString();
            return false;
        }
        r.bytes += buf.size();
        buf.clear();
        return true;
    };
    // The checksum order is picked before r.lines is raised, so the file's first record has index
    // 0.
    auto finish = [&](qsizetype start, bool bad) {
        closeRecord(buf, start, orderFor(o.checksumOrder, r.lines), o.alternateCodeCharacters, bad, eol);
        ++r.lines;
        r.lastNumber = nr;
        ++nr;
    };
    auto writeId = [&]() {
        const qsizetype start = buf.size();
        startRecord(buf, nr, clock, 4);
        buf.append(';');
        buf.append(typeText);
        buf.append(';');
        appendInt(buf, o.id);
        finish(start, false);
    };

    if (!o.idRecordLast)
        writeId();
    for (qint64 k = 0; k < o.records; ++k) {
        // nr already stands one past the last record, so one gap listed at k makes the number jump
        // by two, and two by three. The jump falls on the first extra record at k, if there is
        // one.
        nr += gap.take(k);
        for (int i = lowBattery.take(k); i > 0; --i) {
            const qsizetype start = buf.size();
            startRecord(buf, nr, clock, 6);
            buf.append(";LVBAT");
            finish(start, false);
        }
        for (int i = otherEvent.take(k); i > 0; --i) {
            const qsizetype start = buf.size();
            startRecord(buf, nr, clock, o.otherEventKind);
            buf.append(";1");
            finish(start, false);
        }
        const bool isMalformed = malformed.take(k) > 0;
        const bool isWrong = wrong.take(k) > 0;
        const qsizetype start = buf.size();
        startRecord(buf, nr, clock, 5);
        for (int c = 0; c < o.channels; ++c) {
            buf.append(';');
            // Computed even when a mark or malformed text takes its place, so these faults do not
            // shift the random sequence behind the later values.
            const double v = o.realisticValues ? climate.value(c, clock.dayFraction()) : (c + 1) + k / 10.0;
            ++r.values;
            ++valueIndex;
            if (c == 0 && isMalformed) {
                buf.append("2x,5");
                continue;
            }
            // valueIndex counts from 1 across records. With two channels and missingEvery 5,
            // values 5, 10 and 15 become "", "31999" and "3199,9", in records 2, 4 and 7. A
            // malformed field never gets here and leaves the cycle of marks where it was.
            if (o.missingEvery > 0 && valueIndex % o.missingEvery == 0) {
                buf.append(marks[markIndex++ % 3]);
                continue;
            }
            appendValue(buf, v, o.decimals, o.decimalPoint);
            ++r.validValues;
        }
        finish(start, isWrong);
        ++r.measurementRecords;
        clock.advance(o.intervalSeconds);
        if (buf.size() >= kFlushAt && !flush())
            return r;
    }
    if (o.idRecordLast) {
        // The loop has moved the clock past the last measurement; stepping back gives the
        // identification record that measurement's time. Three records from 00:00 at 60 s leave
        // the clock at 00:03, and it returns to 00:02.
        if (o.records > 0)
            clock.advance(-o.intervalSeconds);
        writeId();
    }
    if (!flush())
        return r;
    r.ok = true;
    return r;
}
