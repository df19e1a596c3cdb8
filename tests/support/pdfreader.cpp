/*
 * Extracts a PDF's text and word positions for tests by running pdftotext twice, first for the
 * plain text of each page, then for the words' boxes. Any failed step returns early with what was
 * gathered so far, so pages may be filled although ok was not set.
 */
#include "support/pdfreader.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

PdfWord PdfContent::word(int page, const QString &text) const
{
    // The page counts from 0, and value() gives an empty list for one out of range. The first
    // match wins; no match gives a default PdfWord.
    for (const PdfWord &w : words.value(page))
        if (w.text == text)
            return w;
    return {};
}

PdfContent readPdf(const QString &path)
{
    PdfContent c;
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
    if (!text.waitForFinished(120000) || text.exitCode() != 0)
        return c;
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    for (QString page : QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'))) {
        page.replace(blanks, QStringLiteral(" "));
        c.pages << page;
    }
    // Each page ends in a form feed, so two pages split into three pieces, the last one empty.
    if (!c.pages.isEmpty() && c.pages.last().trimmed().isEmpty())
        c.pages.removeLast(); // after the last page break

    QTemporaryDir dir;
    const QString html = dir.filePath(QStringLiteral("words.html"));
    QProcess box;
    box.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, html});
    if (!box.waitForFinished(120000) || box.exitCode() != 0)
        return c;
    QFile f(html);
    if (!f.open(QIODevice::ReadOnly))
        return c;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == u"page") {
            // A page without words still gets its list, which keeps list index and page number
            // equal.
            c.words.append(QList<PdfWord>());
            c.pageSizes << QSizeF(a.value(QLatin1String("width")).toDouble(),
                                  a.value(QLatin1String("height")).toDouble());
        } else if (xml.name() == u"word" && !c.words.isEmpty()) {
            const QPointF tl(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble());
            const QPointF br(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble());
            // readElementText moves the reader on to the word's end tag, so the corners are read
            // before it.
            c.words.last().append({xml.readElementText(), QRectF(tl, br)});
        }
    }
    c.ok = !xml.hasError() || xml.error() == QXmlStreamReader::PrematureEndOfDocumentError;
    return c;
}
