// The temporary download file split into measurement files, and the text side of the protocol.
#include "core/lan/downloadsplitter.h"
#include "core/lan/replytext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using lan::DownloadSplitter;

// Drives the splitter with handmade downloads on a real disk and checks the returned records as
// well as the bytes and names left in the archive folder. One temporary folder lives as long as
// the test object and is shared by the tests and their data rows, so each case takes an archive
// subfolder of its own; a reused one would let leftovers upset the directory listings. A slot
// ending in _data fills the table for the slot of the same name, which Qt Test then runs once per
// row.
class TestLanSplitter : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Takes the download as bytes and goes the whole way through a file. If the file can't be
    // opened the result is an empty list, which the size checks in the callers turn into a failure
    // before anything is indexed.
    QList<lan::SplitFile> splitBytes(const QByteArray &download, const QString &archive)
    {
        const QString path = dir.filePath(QStringLiteral("download.tmp"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(download);
        f.close();
        // The archive folder is made here because split() is not expected to create it;
        // unwritableArchiveReportsThePath() relies on that and therefore doesn't use this helper.
        QDir().mkpath(archive);
        return DownloadSplitter::split(path, archive);
    }

private Q_SLOTS:
    void replyLines_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QStringList>("lines");
        // A break at the very end closes the last line and does not start another, so two breaks
        // give two lines here, not three.
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("mixed breaks") << QByteArray("a\rb\nc") << QStringList{"a", "b", "c"};
        QTest::newRow("empty line kept inside") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
        // The explicit length 8 is needed: without it QByteArray would stop at the NUL by itself
        // and the row would prove nothing. The "c" after the NUL must not show up as a line or as
        // part of "b".
        QTest::newRow("NUL ends the text") << QByteArray("a\r\nb\0c\r\n", 8) << QStringList{"a", "b"};
        // A lone B3 byte is not valid text, yet it must cost only itself: one replacement
        // character, with both neighbours kept.
        QTest::newRow("8-bit byte replaced") << QByteArray("x\xb3y") << QStringList{QStringLiteral("x\uFFFDy")};
        // An empty datagram gives an empty list, not a list holding one empty line.
        QTest::newRow("nothing") << QByteArray() << QStringList{};
    }

    void replyLines()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(QStringList, lines);
        QCOMPARE(lan::ReplyText::lines(datagram), lines);
    }

    void commandsAreSevenBitAscii()
    {
        QCOMPARE(lan::ReplyText::command("CopyFil", QStringLiteral("TQ450_1.csv")), QByteArray("CopyFilTQ450_1.csv"));
        // The "ż" becomes a single "?", so a character outside ASCII takes one byte in the command
        // and not the two of its UTF-8 form.
        QCOMPARE(lan::ReplyText::command("DeleteF", QStringLiteral("pomiar_ż.csv")), QByteArray("DeleteFpomiar_?.csv"));
        // Seven letters give seven bytes: no terminator or line break is appended when there is no
        // argument.
        QCOMPARE(lan::ReplyText::command("NamesRd").size(), 7);
    }

    void splitsAtMarkers()
    {
        const QString archive = dir.filePath(QStringLiteral("plain"));
        // Files framed as the engine leaves them; the second has LF-only and CR-only breaks,
        // lines after the last marker are an unfinished file and "EndOfCopy".
        const QByteArray download = "junk before\r\n"
                                    "one.csv\r\n1;a\r\n2;b\r\nEndOfFile\n"
                                    "two.csv\n1;c\r2;d\nEndOfFile\n"
                                    "three.csv\r\n1;e\r\nEndOfCopy";
        const QList<lan::SplitFile> files = splitBytes(download, archive);
        // The leading junk yields no record, and neither does three.csv, whose closing marker
        // never came. Should the count differ, QCOMPARE leaves the test here, so the indexing
        // below can't run off the list.
        QCOMPARE(files.size(), 2);
        QVERIFY(files[0].ok && files[1].ok);
        QFile one(archive + QStringLiteral("/one.csv"));
        QVERIFY(one.open(QIODevice::ReadOnly));
        QCOMPARE(one.readAll(), QByteArray("1;a\r\n2;b\r\n"));
        // Byte for byte, whatever the line breaks: a whole file has exactly its listed size.
        QFile two(archive + QStringLiteral("/two.csv"));
        QVERIFY(two.open(QIODevice::ReadOnly));
        QCOMPARE(two.readAll(), QByteArray("1;c\r2;d\n"));
        // "1;c", CR, "2;d", LF make 3 + 1 + 3 + 1 = 8; the name line and the marker are not
        // counted.
        QCOMPARE(files[1].bytes, qint64(8));
        QVERIFY(!QFile::exists(archive + QStringLiteral("/three.csv")));
    }

    void replacesAnExistingFile()
    {
        const QString archive = dir.filePath(QStringLiteral("replace"));
        QDir().mkpath(archive);
        QFile old(archive + QStringLiteral("/a.csv"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The 29 bytes here outnumber the 5 that replace them, so writing over the old file
        // without cutting it short would leave a visible tail.
        old.write("an older and longer content\r\n");
        old.close();
        const QList<lan::SplitFile> files = splitBytes("a.csv\r\nnew\r\nEndOfFile\n", archive);
        QCOMPARE(files.size(), 1);
        QVERIFY(files[0].ok);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("new\r\n"));
    }

    // The body comes to roughly 769 kB, meant to be more than one read takes in. The running
    // number makes every row different, so a piece lost, repeated or swapped at a boundary breaks
    // the comparison.
    void largeFileCrossesReadPieces()
    {
        const QString archive = dir.filePath(QStringLiteral("large"));
        QByteArray body;
        for (int i = 0; i < 20000; ++i)
            body += QByteArray::number(i) + ";2024-01-01;00:00:00;5;21,5;ABCD\r\n";
        const QList<lan::SplitFile> files = splitBytes("big.csv\r\n" + body + "EndOfFile\n", archive);
        QCOMPARE(files.size(), 1);
        QFile f(files[0].path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), body);
    }

    void unsafeNamesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("nameLine");
        QTest::newRow("parent folder") << QByteArray("../escape.csv");
        QTest::newRow("absolute path") << QByteArray("/tmp/escape.csv");
        QTest::newRow("backslash") << QByteArray("..\\escape.csv");
        QTest::newRow("sub folder") << QByteArray("sub/escape.csv");
        QTest::newRow("drive letter") << QByteArray("C:escape.csv");
        // Dropping the escape character turns this name into "../escape.csv", so the path check
        // has to judge the name as it stands after control characters are removed. The next row
        // does the same with an absolute path.
        QTest::newRow("path hidden by a control character") << QByteArray(".\x1b./escape.csv");
        QTest::newRow("only control characters before the name") << QByteArray("\x01\x02/escape.csv");
    }

    void unsafeNamesAreRefused()
    {
        QFETCH(QByteArray, nameLine);
        // The row's tag goes into the folder name. Every row needs its own base folder because a
        // name with ".." would land there, beside the archive, where the listing below looks for
        // it.
        const QString base = dir.filePath(QStringLiteral("unsafe-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
        const QString archive = base + QStringLiteral("/archive");
        const QList<lan::SplitFile> files =
            splitBytes(nameLine + "\r\n1;x\r\nEndOfFile\ngood.csv\r\n2;y\r\nEndOfFile\n", archive);
        QCOMPARE(files.size(), 2);
        QVERIFY(!files[0].ok);
        QVERIFY(files[0].error.startsWith(QStringLiteral("Błąd zapisu pliku ")));
        QVERIFY(files[1].ok); // the walk goes on
        // Nothing but the good file anywhere below or beside the archive folder.
        QCOMPARE(QDir(archive).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"good.csv"});
        QCOMPARE(QDir(base).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"archive"});
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/escape.csv")));
    }

    void namesLoseTheirControlCharacters_data()
    {
        QTest::addColumn<QByteArray>("nameLine");
        QTest::addColumn<QString>("written");
        // Only the escape character itself goes; the printable rest of the sequence, "[2J", stays
        // part of the name.
        QTest::newRow("escape sequence") << QByteArray("\x1b[2Jred.csv") << "[2Jred.csv";
        QTest::newRow("tab") << QByteArray("\tescape.csv") << "escape.csv";
        // C2 9B is the UTF-8 form of one control character, U+009B, and both bytes must vanish.
        // The literal is in two parts because the "1" would otherwise be read as another digit of
        // the hex escape.
        QTest::newRow("C1 control") << QByteArray("a\xc2\x9b"
                                                  "1m.csv")
                                    << "a1m.csv";
    }

    void namesLoseTheirControlCharacters()
    {
        QFETCH(QByteArray, nameLine);
        QFETCH(QString, written);
        const QString archive = dir.filePath(QStringLiteral("clean-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
        const QList<lan::SplitFile> files = splitBytes(nameLine + "\r\n1;x\r\nEndOfFile\n", archive);
        QCOMPARE(files.size(), 1);
        QVERIFY(files[0].ok);
        QCOMPARE(QDir(archive).entryList(QDir::Files), QStringList{written});
    }

    // Writing through the link would change outside.txt, so the test checks both ends: the target
    // keeps its text, and a.csv has become an ordinary file with the new content.
    void aPlantedLinkIsReplacedNotFollowed()
    {
        const QString archive = dir.filePath(QStringLiteral("linked"));
        QDir().mkpath(archive);
        const QString victim = dir.filePath(QStringLiteral("outside.txt"));
        QFile v(victim);
        QVERIFY(v.open(QIODevice::WriteOnly));
        v.write("not yours");
        v.close();
        QVERIFY(QFile::link(victim, archive + QStringLiteral("/a.csv")));
        const QList<lan::SplitFile> files = splitBytes("a.csv\r\n1;x\r\nEndOfFile\n", archive);
        QCOMPARE(files.size(), 1);
        QVERIFY(files[0].ok);
        QVERIFY(v.open(QIODevice::ReadOnly));
        QCOMPARE(v.readAll(), QByteArray("not yours"));
        QVERIFY(!QFileInfo(archive + QStringLiteral("/a.csv")).isSymLink());
        QFile a(archive + QStringLiteral("/a.csv"));
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), QByteArray("1;x\r\n"));
        // Hidden files are listed too, so that a temporary file left behind by the replacement
        // would be noticed.
        QCOMPARE(QDir(archive).entryList(QDir::Files | QDir::Hidden), QStringList{"a.csv"});
    }

    void bytesAsTheyArrivedAreCounted_data()
    {
        QTest::addColumn<QByteArray>("content"); // between the name line and the marker
        QTest::addColumn<qint64>("listed");
        QTest::addColumn<qint64>("streamBytes");
        QTest::addColumn<bool>("whole");
        QTest::newRow("CR LF file") << QByteArray("1;a\r\n2;b\r\n") << qint64(10) << qint64(10) << true;
        QTest::newRow("LF file") << QByteArray("1;a\n2;b\n") << qint64(8) << qint64(8) << true;
        QTest::newRow("LF file, a line lost") << QByteArray("1;a\n") << qint64(8) << qint64(4) << false;
        QTest::newRow("a line twice") << QByteArray("1;a\n1;a\n2;b\n") << qint64(8) << qint64(12) << false;
        // The content is 10 bytes against 8 listed. Without its final CR LF it is exactly 8, so it
        // still counts as whole, while streamBytes goes on reporting all 10.
        QTest::newRow("break added by the framing") << QByteArray("1;a\r\n2;b\r\n") << qint64(8) << qint64(10) << true;
        // A surplus alone is not forgiven: one extra LF, 9 bytes against 8, makes the copy not
        // whole.
        QTest::newRow("two breaks more") << QByteArray("1;a\n2;b\n\n") << qint64(8) << qint64(9) << false;
        QTest::newRow("empty file") << QByteArray() << qint64(0) << qint64(0) << true;
    }

    void bytesAsTheyArrivedAreCounted()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, listed);
        QFETCH(qint64, streamBytes);
        QFETCH(bool, whole);
        const QString archive = dir.filePath(QStringLiteral("count-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
        // A second file behind, so that a count that runs on past the marker shows.
        const QList<lan::SplitFile> files =
            splitBytes("a.csv\r\n" + content + "EndOfFile\nb.csv\r\n9;z\r\nEndOfFile\n", archive);
        QCOMPARE(files.size(), 2);
        QCOMPARE(files[0].streamBytes, streamBytes);
        QCOMPARE(files[0].arrivedWhole(listed), whole);
        // "9;z" and CR LF make 5, which shows that the count starts afresh for each file.
        QCOMPARE(files[1].streamBytes, qint64(5));
    }

    void withListedSizesOnlyAWholeCopyIsWritten_data()
    {
        QTest::addColumn<QByteArray>("content"); // of a.csv, between its name line and the marker
        QTest::addColumn<qint64>("listed");
        QTest::addColumn<QByteArray>("written"); // what a.csv holds afterwards
        const QByteArray whole = "1;a\r\n2;b\r\n3;c\r\n";
        const QByteArray earlier = "whole earlier copy";
        QTest::newRow("whole") << whole << qint64(15) << whole;
        // 10 bytes against 15 listed: the damaged copy must not replace the one already in the
        // archive, so the earlier text is what the row expects to find.
        QTest::newRow("a line lost") << QByteArray("1;a\r\n3;c\r\n") << qint64(15) << earlier;
        QTest::newRow("a line twice") << whole + "3;c\r\n" << qint64(15) << earlier;
        // The file's last line had no break; the logger's framing added one, which is left out.
        QTest::newRow("break added by the framing") << whole << qint64(13) << QByteArray("1;a\r\n2;b\r\n3;c");
    }

    void withListedSizesOnlyAWholeCopyIsWritten()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, listed);
        QFETCH(QByteArray, written);
        const QString archive =
            dir.filePath(QStringLiteral("listed-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
        QDir().mkpath(archive);
        QFile a(archive + QStringLiteral("/a.csv"));
        QVERIFY(a.open(QIODevice::WriteOnly));
        // This text stands for a copy from an earlier run. It is unlike any row's content, so
        // finding it afterwards proves that a.csv was left alone.
        a.write("whole earlier copy");
        a.close();
        const QString path = dir.filePath(QStringLiteral("listed.tmp"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("a.csv\r\n" + content + "EndOfFile\nb.csv\r\n9;z\r\nEndOfFile\nstray.csv\r\n1\r\nEndOfFile\n");
        f.close();
        const DownloadSplitter::ListedSizes sizes{{"a.csv", listed}, {"b.csv", 5}};
        // Called directly because splitBytes() passes no sizes. With the map given, a size that
        // doesn't fit keeps the file from being written, where the test above only asks
        // arrivedWhole() after the fact.
        const QList<lan::SplitFile> files = DownloadSplitter::split(path, archive, QString(), &sizes);
        QCOMPARE(files.size(), 3);
        // The expectation is derived from the row: if the earlier text is to survive, the record
        // must say keptOut and not ok; otherwise the reverse.
        const bool keptOut = written == "whole earlier copy";
        QCOMPARE(files[0].keptOut, keptOut);
        QCOMPARE(files[0].ok, !keptOut);
        QVERIFY(files[1].ok);
        QVERIFY(files[2].keptOut); // not listed: never written
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), written);
        // b.csv is written although a.csv before it may have been refused, and neither stray.csv
        // nor a hidden leftover may appear.
        QCOMPARE(QDir(archive).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.csv", "b.csv"}));
    }

    // Neither the archive folder nor its parent exists, so the write has to fail. The file must
    // still get its record, with the full target path in the error, in the platform's own
    // separators.
    void unwritableArchiveReportsThePath()
    {
        const QString archive = dir.filePath(QStringLiteral("missing-parent/archive"));
        const QString path = dir.filePath(QStringLiteral("download2.tmp"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x.csv\r\n1\r\nEndOfFile\n");
        f.close();
        const QList<lan::SplitFile> files = DownloadSplitter::split(path, archive);
        QCOMPARE(files.size(), 1);
        QVERIFY(!files[0].ok);
        QCOMPARE(files[0].error,
                 QStringLiteral("Błąd zapisu pliku ") + QDir::toNativeSeparators(archive + QStringLiteral("/x.csv")));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included below it
// for the test slots to be found and linked.
QTEST_MAIN(TestLanSplitter)
#include "tst_lansplitter.moc"
