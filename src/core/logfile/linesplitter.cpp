/*
 * Cuts one line of text into fields at ";", with three entry points that differ in what else
 * separates fields and in how quotes are read. The loose and strict ways run one template that
 * goes field by field and hands a field starting with a quote to a helper, while the plain way is
 * a separate scan that gives quotes no meaning. Results go into a caller-owned field list, which
 * is cleared first and can then be reused for the next line.
 */
#include "core/logfile/linesplitter.h"

namespace {

inline bool isBlankOrControl(QChar c)
{
    const char16_t u = c.unicode();
    // Code 0 is outside the range, so a NUL stays part of a field even in loose mode.
    return u >= 1 && u <= 32;
}

// Reads a quoted field starting at line[pos] == '"'; leaves pos after the closing quote (or at
// the end of the line when the quote is never closed).
void readQuoted(QStringView line, qsizetype &pos, RecordFields &out)
{
    const qsizetype n = line.size();
    qsizetype i = pos + 1;
    const qsizetype start = i;
    // Fast path: no doubled quote inside, the field is a plain view.
    while (i < n && line[i] != u'"')
        ++i;
    // A quote ends the field when it is the last character or is not followed by another quote.
    // Only a doubled quote falls through to the copying path below, because a view cannot drop a
    // character.
    if (i >= n || i + 1 >= n || line[i + 1] != u'"') {
        out.append(line.sliced(start, i - start));
        pos = i < n ? i + 1 : n;
        return;
    }
    // For "a""b";c the copy starts as a, the pair at positions 2 and 3 adds one quote, b follows,
    // and the quote at 5 closes, so pos becomes 6, on the ";".
    QString text = line.sliced(start, i - start).toString();
    while (i < n) {
        if (line[i] == u'"') {
            if (i + 1 < n && line[i + 1] == u'"') {
                text.append(u'"');
                i += 2;
                continue;
            }
            ++i; // closing quote
            break;
        }
        text.append(line[i]);
        ++i;
    }
    pos = i;
    out.appendOwned(std::move(text));
}

// The loose and strict ways share their shape; only what ends a field and what is skipped differ.
template <bool Loose> void splitDelimited(QStringView line, RecordFields &out)
{
    out.clear();
    const qsizetype n = line.size();
    qsizetype p = 0;
    if constexpr (Loose)
        while (p < n && isBlankOrControl(line[p]))
            ++p;
    // Each pass moves p forward: a quoted field takes at least its opening quote, and an unquoted
    // field of length zero can only stand on a ";", which is consumed below.
    while (p < n) {
        if (line[p] == u'"') {
            readQuoted(line, p, out);
        } else {
            const qsizetype start = p;
            if constexpr (Loose) {
                while (p < n && !isBlankOrControl(line[p]) && line[p] != u';')
                    ++p;
            } else {
                while (p < n && line[p] != u';')
                    ++p;
            }
            out.append(line.sliced(start, p - start));
        }
        if constexpr (Loose)
            while (p < n && isBlankOrControl(line[p]))
                ++p;
        if (p < n && line[p] == u';') {
            // The loop ends once p reaches n, so the empty field after a final ";" has to be added
            // here: "a;" gives a and an empty field. In loose mode "a; " gives just a, since the
            // ";" is not the last character.
            if (p + 1 == n)
                out.append(QStringView());
            ++p;
            if constexpr (Loose)
                while (p < n && isBlankOrControl(line[p]))
                    ++p;
        }
    }
}

} // namespace

void LineSplitter::splitLoose(QStringView line, RecordFields &out)
{
    splitDelimited<true>(line, out);
}

void LineSplitter::splitStrict(QStringView line, RecordFields &out)
{
    splitDelimited<false>(line, out);
}

void LineSplitter::splitPlain(QStringView line, RecordFields &out)
{
    out.clear();
    qsizetype start = 0;
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (line[i] == u';') {
            out.append(line.sliced(start, i - start));
            start = i + 1;
        }
    }
    // The rest is added even when it is empty, so an empty line gives one empty field and "a;"
    // gives two fields.
    out.append(line.sliced(start));
}

void LineSplitter::split(Mode mode, QStringView line, RecordFields &out)
{
    switch (mode) {
    case Mode::Loose:
        splitLoose(line, out);
        break;
    case Mode::Strict:
        splitStrict(line, out);
        break;
    case Mode::Plain:
        splitPlain(line, out);
        break;
    }
}

QStringList LineSplitter::split(Mode mode, QStringView line)
{
    // The views end with this local object and the line, so the texts are copied out before
    // returning.
    RecordFields f;
    split(mode, line, f);
    return f.toStringList();
}
