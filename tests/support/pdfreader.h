#pragma once
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// What poppler's pdftotext reads from a PDF file: the text of each page, and each page's words
// with their boxes in points from the page's top left corner.
struct PdfWord
{
    QString text;
    QRectF box;
};

struct PdfContent
{
    bool ok = false;
    QStringList pages;           // the text of each page, blanks collapsed to one
    QList<QList<PdfWord>> words; // the words of each page
    QList<QSizeF> pageSizes;     // in points

    // The first word of a page with exactly this text; an empty box when there is none.
    PdfWord word(int page, const QString &text) const;
    QString all() const { return pages.join(QLatin1Char('\n')); }
};

PdfContent readPdf(const QString &path);
