// Taking a logger's file list apart, without a socket.
#include "core/lan/filelistparser.h"

#include <QTest>

using lan::FileListError;
using lan::ListMode;

// Feeds replies to lan::parseFileList() and checks the listing it makes of them: the header found,
// the password line, the row names, and the files that count towards number and total. The table
// in parse_data() supplies raw bytes, and parse() compares every field for each row.
// gatheredLines() uses the overload that takes lines already split. The tests share no state and
// can run in any order.
class TestFileList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<int>("family");       // 0: no header, 1: "FileList", 2: "FileListTQ450"
        QTest::addColumn<QString>("password"); // the password line; "-" when there is none
        QTest::addColumn<QStringList>("rowNames");
        QTest::addColumn<QStringList>("countedNames"); // "" for a row left out of the count
        QTest::addColumn<qint64>("total");

        const QString none = QStringLiteral("-");
        // After the header, names and sizes alternate, so the total is 10 + 20. Lines may end in
        // CR LF, as here, or in a bare LF, as in the next row.
        QTest::newRow("bulk list") << QByteArray("FileList\r\na.csv\r\n10\r\nb.csv\r\n20\r\nEndOfList\r\n") << true << 1
                                   << none << QStringList{"a.csv", "b.csv"} << QStringList{"a.csv", "b.csv"}
                                   << qint64(30);
        // With this header the line that follows is the password, not a name: 8075 is no row, and
        // x.csv with 99 is the first pair.
        QTest::newRow("per-file list with password")
            << QByteArray("FileListTQ450\n8075\nx.csv\n99\nEndOfList\n") << true << 2 << "8075" << QStringList{"x.csv"}
            << QStringList{"x.csv"} << qint64(99);
        QTest::newRow("per-file header alone: no password line")
            << QByteArray("FileListTQ450\nEndOfList\n") << true << 2 << none << QStringList{} << QStringList{}
            << qint64(0);
        // The closing keyword counts even without a line end after it.
        QTest::newRow("empty list") << QByteArray("FileList\nEndOfList") << true << 1 << none << QStringList{}
                                    << QStringList{} << qint64(0);
        // The x before the header is skipped. Once FileList has set the mode, the second header is
        // an ordinary name, with 4 as its size.
        QTest::newRow("first header wins, a later one is a name")
            << QByteArray("x\nFileList\nFileListTQ450\n4\nEndOfList\n") << true << 1 << none
            << QStringList{"FileListTQ450"} << QStringList{"FileListTQ450"} << qint64(4);
        QTest::newRow("no header: no rows")
            << QByteArray("a.csv\n10\nEndOfList\n") << true << 0 << none << QStringList{} << QStringList{} << qint64(0);
        // Seven lines make 3.5 pairs, rounded to 4 rows. The last name, d, has no size: it stays
        // among the row names but is left out of the count, and the total is 1 + 2 + 3.
        QTest::newRow("odd entry lines round half to even")
            << QByteArray("FileList\na\n1\nb\n2\nc\n3\nd\nEndOfList\n") << true << 1 << none
            << QStringList{"a", "b", "c", "d"} << QStringList{"a", "b", "c", ""} << qint64(6);
        // Only " 7 " is a usable size, its spaces ignored; 99999999999 does not fit 32 bits. The
        // blank line still takes the place of b's size, so the pairs after it stay in step.
        QTest::newRow("malformed sizes") << QByteArray(
            "FileList\na\n12a\nb\n\nc\n 7 \nd\n0x10\ne\n99999999999\nEndOfList\n")
                                         << true << 1 << none << QStringList{"a", "b", "c", "d", "e"}
                                         << QStringList{"", "", "c", "", ""} << qint64(7);
        // A minus sign is accepted: both files count, and the total is -5 + 8 = 3.
        QTest::newRow("negative size counts") << QByteArray("FileList\na\n-5\nb\n8\nEndOfList\n") << true << 1 << none
                                              << QStringList{"a", "b"} << QStringList{"a", "b"} << qint64(3);
        // Without the closing keyword nothing is kept, not even the header or the complete pair
        // for a.csv.
        QTest::newRow("truncated reply") << QByteArray("FileList\na.csv\n10\nb.csv\n") << false << 0 << none
                                         << QStringList{} << QStringList{} << qint64(0);
        QTest::newRow("cut inside the keyword") << QByteArray("FileList\na.csv\n10\nEndOfLi") << false << 0 << none
                                                << QStringList{} << QStringList{} << qint64(0);
        QTest::newRow("a refusal is no list")
            << QByteArray("Nofiles\r\n") << false << 0 << none << QStringList{} << QStringList{} << qint64(0);
        QTest::newRow("nothing") << QByteArray() << false << 0 << none << QStringList{} << QStringList{} << qint64(0);
        // The length is given because a QByteArray made from the bare literal would stop at the
        // NUL; all 28 bytes reach the parser, which must ignore those after it.
        QTest::newRow("NUL ends the text") << QByteArray("FileList\na\n1\nEndOfList\n\0b\n2\n", 28) << true << 1 << none
                                           << QStringList{"a"} << QStringList{"a"} << qint64(1);
    }

    void parse()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, finished);
        QFETCH(int, family);
        QFETCH(QString, password);
        QFETCH(QStringList, rowNames);
        QFETCH(QStringList, countedNames);
        QFETCH(qint64, total);

        const lan::ParsedFileList parsed = lan::parseFileList(reply);
        QCOMPARE(parsed.error, finished ? FileListError::None : FileListError::Unfinished);
        const lan::FileListing &l = parsed.listing;
        QCOMPARE(l.headerFound, family != 0);
        // The mode is compared only when a header was found, since without one no mode was
        // announced.
        if (family != 0)
            QCOMPARE(l.mode, family == 2 ? ListMode::PerFile : ListMode::Bulk);
        QCOMPARE(parsed.hasPasswordLine, password != QLatin1String("-"));
        if (parsed.hasPasswordLine)
            QCOMPARE(parsed.passwordLine, password);
        QCOMPARE(l.rowNames, rowNames);
        QStringList counted;
        // A row left out of the count keeps its place in files, with an empty name and size 0, so
        // positions still match the row names.
        for (const lan::tDeviceFile &f : l.files) {
            counted << f.name;
            if (f.name.isEmpty())
                QCOMPARE(f.size, 0);
        }
        QCOMPARE(counted, countedNames);
        // Empty names mark the rows left out: with a, b, c and "" the count is 4 - 1 = 3.
        QCOMPARE(l.count, int(countedNames.size() - countedNames.count(QString())));
        QCOMPARE(l.total, total);
    }

    // Lists gather over several datagrams: the parser sees the lines as they were gathered.
    void gatheredLines()
    {
        // The status line ahead of the header is passed over like any other text before it.
        const QStringList lines{"success", "FileList", "a.csv", "3", "EndOfList"};
        const lan::ParsedFileList parsed = lan::parseFileList(lines);
        QCOMPARE(parsed.error, FileListError::None);
        QCOMPARE(parsed.listing.rowNames, QStringList{"a.csv"});
        QCOMPARE(parsed.listing.count, 1);
    }
};

// The parser needs neither an event loop nor an application object, so none is created.
QTEST_APPLESS_MAIN(TestFileList)
#include "tst_filelist.moc"
