// Renders the manual's Markdown chapters into one PDF: mkmanual OUT.pdf CHAPTER.md...
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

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

    QTextDocument doc;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    doc.setMarkdown(markdown);
    doc.print(&pdf);
    return QFile::exists(args.first()) ? 0 : 1;
}
