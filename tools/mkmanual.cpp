// Renders the manual's Markdown chapters into one PDF: mkmanual [--code-lines] OUT.pdf CHAPTER.md...
//
// Pictures (![caption](path)) are read relative to the first chapter's folder and shrunk to the
// text width when wider; a picture that cannot be read fails the build rather than leaving a
// hole in the manual. Every page carries its number.
//
// Code lines are commands to be pasted: they never wrap inside a word or between an option and
// its value. One too long for the page is broken at a blank between arguments, each part but the
// last ending in " \" as a shell continuation. --code-lines also prints every code line as it is
// laid out: each printed line is one line of the page, "+ " before a line that continues the
// line above it, "  " before one that begins a line of the source.
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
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
#include <QTextLayout>
#include <QUrl>

#include <cstdio>
#include <functional>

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

bool isCodeBlock(const QTextBlock &block)
{
    return block.blockFormat().hasProperty(QTextFormat::BlockCodeLanguage);
}

// An option ("--records", "-p", "[--db") as opposed to its value or a word of the command.
bool isOption(const QString &token)
{
    int i = 0;
    while (i < token.size() && (token[i] == QLatin1Char('[') || token[i] == QLatin1Char('(')))
        ++i;
    return i < token.size() && token[i] == QLatin1Char('-');
}

// Breaks a code line that is wider than maxWidth (as `width` measures a text) into parts that
// fit, each but the last ending in " \", the later ones indented four blanks more than the line.
// A part ends at a blank between arguments: before an option, or between two words neither of
// which is an option, so that an option stays with its value. Where no such blank fits, any blank
// that fits does; a single word wider than the page stays whole.
QStringList breakCodeLine(const QString &line, qreal maxWidth, const std::function<qreal(const QString &)> &width)
{
    if (width(line) <= maxWidth)
        return {line};
    int lead = 0;
    while (lead < line.size() && line[lead] == QLatin1Char(' '))
        ++lead;
    const QString indent = line.left(lead) + QStringLiteral("    ");
    const QStringList tokens = line.mid(lead).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString continuation = QStringLiteral(" \\");
    QStringList parts;
    QString part = line.left(lead) + tokens.value(0);
    int at = 1;
    while (at < tokens.size()) {
        // The longest run of tokens that fits after `part`, remembering where a part may end.
        int lastGood = -1, lastAny = -1;
        QString trial = part;
        for (int k = at; k < tokens.size(); ++k) {
            const bool rest = k + 1 == tokens.size();
            const QString next = trial + QLatin1Char(' ') + tokens[k];
            if (width(next + (rest ? QString() : continuation)) > maxWidth)
                break;
            trial = next;
            if (rest) {
                lastGood = lastAny = k;
                break;
            }
            lastAny = k;
            if (isOption(tokens[k + 1]) || !isOption(tokens[k]))
                lastGood = k;
        }
        const int end = lastGood >= 0 ? lastGood : lastAny >= 0 ? lastAny : at; // at: a word too wide
        for (int k = at; k <= end; ++k)
            part += QLatin1Char(' ') + tokens[k];
        at = end + 1;
        if (at < tokens.size()) {
            parts << part + continuation;
            part = indent + tokens[at++];
        }
    }
    parts << part;
    return parts;
}

// Lays out every code line as the rule above says and keeps the layout from wrapping it again.
void breakCodeLines(QTextDocument &doc, qreal textWidth)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (!isCodeBlock(block))
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setNonBreakableLines(true);
        QTextCursor cursor(block);
        cursor.setBlockFormat(format);
        const QFont font = block.begin().atEnd() ? doc.defaultFont() : block.begin().fragment().charFormat().font();
        const QFontMetricsF metrics(font);
        const qreal room = textWidth - format.leftMargin() - format.rightMargin() - format.indent() * doc.indentWidth();
        const QStringList parts =
            breakCodeLine(block.text(), room, [&](const QString &text) { return metrics.horizontalAdvance(text); });
        if (parts.size() < 2)
            continue;
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(parts.join(QChar::LineSeparator), cursor.charFormat());
    }
}

// Every code line as the document lays it out (see the file's head).
void printCodeLines(const QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (!isCodeBlock(block))
            continue;
        const QString text = block.text();
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QString shown = text.mid(line.textStart(), line.textLength());
            // A line separator in the text begins a new line of the page within the same block.
            const bool continues = i > 0;
            std::printf("%s%s\n", continues ? "+ " : "  ",
                        qPrintable(QString(shown).remove(QChar::LineSeparator).replace(QChar::Nbsp, QLatin1Char(' '))));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool codeLines = !args.isEmpty() && args.first() == QLatin1String("--code-lines");
    if (codeLines)
        args.removeFirst();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: mkmanual [--code-lines] OUT.pdf CHAPTER.md...\n");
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
    breakCodeLines(doc, page.width());
    doc.setPageSize(page);
    const QStringList missing = fitPictures(doc, page.width());
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "mkmanual: cannot read the pictures %s\n", qPrintable(missing.join(QStringLiteral(", "))));
        return 1;
    }

    QPainter painter(&pdf);
    QFont numberFont = font;
    numberFont.setPointSizeF(9);
    const int pages = doc.pageCount(); // lays the document out
    if (codeLines)
        printCodeLines(doc);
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
