// Files written for the user: never onto the database, never through a planted link, and a
// failed write leaves the old file whole.
#include "core/app/outputfile.h"
#include "core/app/textutils.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using app::OutputFile;

namespace {
// An unreadable file gives "<missing>" instead of empty bytes, so a comparison tells a lost file
// from one that was emptied.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
// WriteOnly truncates whatever the path held. The file closes when f goes out of scope, so the
// bytes are there for the next reader.
bool writeText(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
} // namespace

// The tests share no state: each one that touches files makes its own QTemporaryDir, anew for each
// data row, and Qt removes it when the function returns.
class TestOutputFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void targetsThatNameTheDatabaseAreRefused_data()
    {
        QTest::addColumn<QString>("target"); // relative to the temporary folder; "@" = a link made first
        QTest::newRow("the database itself") << "base.sqlite";
        QTest::newRow("its journal") << "base.sqlite-journal";
        QTest::newRow("its write-ahead log") << "base.sqlite-wal";
        QTest::newRow("through a dot-dot path") << "sub/../base.sqlite";
        QTest::newRow("through a link") << "@link.csv";
        QTest::newRow("through a linked folder") << "@dirlink/base.sqlite";
    }
    void targetsThatNameTheDatabaseAreRefused()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        const QString db = dir.filePath("base.sqlite");
        QVERIFY(writeText(db, "SQLite format 3"));
        // The folder must exist for "sub/../base.sqlite" to resolve to the database on disk.
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QVERIFY(QFile::link(db, dir.filePath("link.csv")));
        // The link leads to the temporary folder itself, so "dirlink/base.sqlite" is the database
        // under another folder name.
        QVERIFY(QFile::link(dir.path(), dir.filePath("dirlink")));
        // The "@" is only a marker and is cut off: "@link.csv" becomes "link.csv" in the temporary
        // folder. Both links are made for every row, whether it uses them or not.
        const QString path = dir.filePath(target.startsWith('@') ? target.mid(1) : target);

        QVERIFY(!OutputFile::refusal(path, db).isEmpty());
        QString error;
        // Writing has to refuse by itself, since a caller may not have asked refusal() first.
        QVERIFY(!OutputFile::writeAll(path, "a;b\n", db, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(db), QByteArray("SQLite format 3"));
    }

    void otherTargetsAreWrittenWhole()
    {
        QTemporaryDir dir;
        const QString db = dir.filePath("base.sqlite");
        QVERIFY(writeText(db, "SQLite format 3"));
        // A name that merely begins with the database's name is a different file and stays
        // allowed.
        QVERIFY(OutputFile::refusal(dir.filePath("base.sqlite.csv"), db).isEmpty());
        QString error;
        // The "\r\n" checks that line ends reach the disk unchanged.
        QVERIFY2(OutputFile::writeAll(dir.filePath("report.csv"), "a;b\r\n", db, &error), qPrintable(error));
        QCOMPARE(readAll(dir.filePath("report.csv")), QByteArray("a;b\r\n"));
        // No database in play: only the folder rule applies.
        QVERIFY(OutputFile::refusal(dir.filePath("x.csv"), QString()).isEmpty());
        QVERIFY(!OutputFile::refusal(dir.path(), QString()).isEmpty());
    }

    void aPlantedLinkIsReplacedNotFollowed()
    {
        QTemporaryDir dir;
        const QString victim = dir.filePath("victim.txt");
        QVERIFY(writeText(victim, "keep me"));
        const QString target = dir.filePath("out.txt");
        QVERIFY(QFile::link(victim, target));
        QString error;
        QVERIFY2(OutputFile::writeAll(target, "new", QString(), &error), qPrintable(error));
        // Writing through the link would have put "new" here and left the target a link.
        QCOMPARE(readAll(victim), QByteArray("keep me"));
        QVERIFY(!QFileInfo(target).isSymLink());
        QCOMPARE(readAll(target), QByteArray("new"));
    }

    // Only a plain file is replaced: renaming the new file over a pipe or a device node would
    // destroy it (as root even /dev/full). A link is judged by what it stands for.
    void targetsThatAreNoPlainFileAreRefused_data()
    {
        QTest::addColumn<QString>("target"); // in the temporary folder
        QTest::addColumn<QString>("linkTo"); // empty: the target itself
        QTest::newRow("a pipe") << "fifo" << QString();
        QTest::newRow("a folder") << "folder" << QString();
        QTest::newRow("a link to a pipe") << "link"
                                          << "fifo";
        QTest::newRow("a link to a device node") << "link"
                                                 << "/dev/null";
    }
    void targetsThatAreNoPlainFileAreRefused()
    {
        QFETCH(QString, target);
        QFETCH(QString, linkTo);
        QTemporaryDir dir;
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        // "/dev/null" is linked as it stands, while "fifo" gets the temporary folder put in front.
        if (!linkTo.isEmpty())
            QVERIFY(QFile::link(linkTo.startsWith('/') ? linkTo : dir.filePath(linkTo), dir.filePath(target)));
        const QString path = dir.filePath(target);
        const QString why = OutputFile::refusal(path, QString());
        // The reason must name the path as the caller gave it, so for a link the link's own path.
        // The two Polish texts say "is not an ordinary file" and "is a folder".
        QVERIFY2(why.contains(path) && (why.contains("nie jest zwykłym plikiem") || why.contains("jest folderem")),
                 qPrintable(why));
        QString error;
        QVERIFY(!OutputFile::writeAll(path, "backup", QString(), &error));
        QCOMPARE(error, why);
        QFileInfo after(path);
        QCOMPARE(after.isSymLink(), !linkTo.isEmpty());
        // isFile() looks through a link, so this holds only while neither the target nor what it
        // leads to is a regular file.
        QVERIFY(!after.isFile());
        // QDir::System is needed to list the pipe, and Hidden would show a leftover with a dotted
        // name. The pipe and the folder make 2, the link makes 3.
        QCOMPARE(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(),
            linkTo.isEmpty() ? 2 : 3); // nothing left beside it
    }

    void anUnfinishedWriteLeavesTheOldFile()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("table.csv");
        QVERIFY(writeText(target, "old"));
        {
            // The inner block makes the destructor run before the checks below.
            OutputFile out(target);
            QVERIFY(out.open());
            QVERIFY(out.write("half of the new"));
            // Dropped without commit(): an interrupted export.
        }
        QCOMPARE(readAll(target), QByteArray("old"));
        // The count of 1 is table.csv alone, so the partly written data must not remain under
        // another name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    void controlCharactersInNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clean");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << QString("Temperatura °C") << QString("Temperatura °C") << QString("Temperatura °C");
        // Only the ESC character is dropped; "[2J" is printable and stays as plain text.
        QTest::newRow("escape sequence") << QString("\x1b[2Jx") << QString("[2Jx") << QString("\\x1b[2Jx");
        // The explicit length carries the text past its NUL, where it would otherwise end at "b".
        QTest::newRow("newline and NUL") << QString::fromUtf16(u"a\nb\0c", 5) << QString("abc")
                                         << QString("a\\x0ab\\x00c");
        QTest::newRow("C1 and DEL") << QString::fromUtf16(u"a\u0085b\u007f", 4) << QString("ab")
                                    << QString("a\\x85b\\x7f");
        // A backslash is no control character, so the first function keeps it. The second doubles
        // it, so a name that literally contains "\x1b" can't be mistaken for an escaped ESC.
        QTest::newRow("backslash") << QString("a\\b") << QString("a\\b") << QString("a\\\\b");
    }
    void controlCharactersInNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, clean);
        QFETCH(QString, escaped);
        QCOMPARE(TextUtils::withoutControlChars(name), clean);
        QCOMPARE(TextUtils::escapedForTerminal(name), escaped);
    }
};

QTEST_GUILESS_MAIN(TestOutputFile)
#include "tst_outputfile.moc"
