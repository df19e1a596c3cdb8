// Renders the manual's Markdown chapters into one PDF: mkmanual OUT.pdf CHAPTER.md...
//
// Pictures (![caption](path)) are read relative to the first chapter's folder and shrunk to the
// text width when wider; a picture that cannot be read fails the build rather than leaving a
// hole in the manual. Every page carries its number.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include <cstdio>

namespace {

// The document is laid out in the units of a 96 dpi screen (pictures are measured in their
// pixels there) and scaled to the writer's resolution when painted.
constexpr qreal LayoutDpi = 96.0;

// Every chapter (a first-level heading) but the first begins on a new page.
void breakBeforeChapters(QTextDocument &doc)
{
    bool first = true;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 1)
            continue;
        if (!first) {
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).setBlockFormat(format);
        }
        first = false;
    }
}

// Shrinks every picture wider than maxWidth; returns the pictures that could not be read.
QStringList fitPictures(QTextDocument &doc, qreal maxWidth)
{
    QStringList missing;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QVariant resource = doc.resource(QTextDocument::ImageResource, QUrl(image.name()));
            // A file read by the document comes as its bytes; one added by a program as an image.
            QImage picture = resource.value<QImage>();
            if (picture.isNull())
                picture = QImage::fromData(resource.toByteArray());
            if (picture.isNull()) {
                missing << image.name();
                continue;
            }
            if (picture.width() <= maxWidth)
                continue;
            image.setWidth(maxWidth);
            image.setHeight(picture.height() * maxWidth / picture.width());
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
    return missing;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: mkmanual OUT.pdf CHAPTER.md...\n");
        return 2;
    }
    QString markdown;
    for (const QString &chapter : args.mid(1)) {
        QFile f(chapter);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "mkmanual: cannot read %s\n", qPrintable(chapter));
            return 1;
        }
        markdown += QString::fromUtf8(f.readAll()) + QStringLiteral("\n\n");
    }

    QPdfWriter pdf(args.first());
    pdf.setTitle(QStringLiteral("Kelvara"));
    pdf.setCreator(QStringLiteral("Kelvara"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    pdf.setResolution(300);
    const qreal scale = pdf.resolution() / LayoutDpi;
    const QRect paintRect = pdf.pageLayout().paintRectPixels(pdf.resolution());
    // The last lines of the page hold its number.
    const qreal footer = 8 / 25.4 * LayoutDpi;
    const QSizeF page(paintRect.width() / scale, paintRect.height() / scale - footer);

    QTextDocument doc;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    doc.setBaseUrl(QUrl::fromLocalFile(QFileInfo(args.at(1)).absolutePath() + QLatin1Char('/')));
    doc.setMarkdown(markdown);
    QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    frame.setMargin(0);
    doc.rootFrame()->setFrameFormat(frame);
    breakBeforeChapters(doc);
    doc.setPageSize(page);
    const QStringList missing = fitPictures(doc, page.width());
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "mkmanual: cannot read the pictures %s\n", qPrintable(missing.join(QStringLiteral(", "))));
        return 1;
    }

    QPainter painter(&pdf);
    QFont numberFont = font;
    numberFont.setPointSizeF(9);
    const int pages = doc.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            pdf.newPage();
        painter.save();
        painter.scale(scale, scale);
        const QRectF shown(0, i * page.height(), page.width(), page.height());
        painter.translate(0, -shown.top());
        doc.drawContents(&painter, shown);
        painter.restore();
        // The number in the writer's own units: its font size is in points of the page.
        painter.setFont(numberFont);
        painter.drawText(QRectF(0, page.height() * scale, paintRect.width(), footer * scale),
                         Qt::AlignHCenter | Qt::AlignBottom, QString::number(i + 1));
    }
    if (!painter.end())
        return 1;
    return QFile::exists(args.first()) ? 0 : 1;
}
