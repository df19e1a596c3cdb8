// The temporary download file split into measurement files, and the text side of the protocol.
#include "core/lan/downloadsplitter.h"
#include "core/lan/replytext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using lan::DownloadSplitter;

class TestLanSplitter : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QList<lan::SplitFile> splitBytes(const QByteArray &download, const QString &archive)
    {
        const QString path = dir.filePath(QStringLiteral("download.tmp"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(download);
        f.close();
        QDir().mkpath(archive);
        return DownloadSplitter::split(path, archive);
    }

private slots:
    void replyLines_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("mixed breaks") << QByteArray("a\rb\nc") << QStringList{"a", "b", "c"};
        QTest::newRow("empty line kept inside") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
        QTest::newRow("NUL ends the text") << QByteArray("a\r\nb\0c\r\n", 8) << QStringList{"a", "b"};
        QTest::newRow("8-bit byte replaced") << QByteArray("x\xb3y") << QStringList{QStringLiteral("x\uFFFDy")};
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
        QCOMPARE(lan::ReplyText::command("DeleteF", QStringLiteral("pomiar_ż.csv")), QByteArray("DeleteFpomiar_?.csv"));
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
        QCOMPARE(files.size(), 2);
        QVERIFY(files[0].ok && files[1].ok);
        QFile one(archive + QStringLiteral("/one.csv"));
        QVERIFY(one.open(QIODevice::ReadOnly));
        QCOMPARE(one.readAll(), QByteArray("1;a\r\n2;b\r\n"));
        QFile two(archive + QStringLiteral("/two.csv"));
        QVERIFY(two.open(QIODevice::ReadOnly));
        QCOMPARE(two.readAll(), QByteArray("1;c\r\n2;d\r\n"));
        QCOMPARE(files[1].bytes, qint64(10));
        QVERIFY(!QFile::exists(archive + QStringLiteral("/three.csv")));
    }

    void replacesAnExistingFile()
    {
        const QString archive = dir.filePath(QStringLiteral("replace"));
        QDir().mkpath(archive);
        QFile old(archive + QStringLiteral("/a.csv"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older and longer content\r\n");
        old.close();
        const QList<lan::SplitFile> files = splitBytes("a.csv\r\nnew\r\nEndOfFile\n", archive);
        QCOMPARE(files.size(), 1);
        QVERIFY(files[0].ok);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("new\r\n"));
    }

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
        QTest::newRow("control character") << QByteArray("esc\x01ape.csv");
        QTest::newRow("tab") << QByteArray("\tescape.csv");
    }

    void unsafeNamesAreRefused()
    {
        QFETCH(QByteArray, nameLine);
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
        QCOMPARE(files[0].error, QStringLiteral("Błąd zapisu pliku ") + QDir::toNativeSeparators(archive + QStringLiteral("/x.csv")));
    }
};

QTEST_MAIN(TestLanSplitter)
#include "tst_lansplitter.moc"
