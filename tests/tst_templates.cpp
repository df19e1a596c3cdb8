/*
 * Checks a folder of text templates and the dialog that names them. TemplateStore keeps a list of
 * names beside the files on disk, and the tests look at both after start-up, saving and deleting,
 * since the two can differ. Each store works in a temporary folder of its own test, so startUp()
 * acts on just what that test put there. The rule for characters in names is tested as a plain
 * function and again through typed keys.
 */
#include "core/report/templatestore.h"
#include "ui/tfedittemplate.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

class TestTemplates : public QObject
{
    Q_OBJECT
    static QString read(const QString &path)
    {
        QFile f(path);
        // The marker keeps a file that cannot be opened apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<missing>");
    }
private Q_SLOTS:
    void startUpCreatesDefault();
    void startUpListsExistingSorted();
    void loadHonoursBomAndLineEnds();
    void saveAsExistingNameListsTwice();
    void deleteOnlyTemplate();
    void unwritableSaveKeepsList();
    void nameFilter_data();
    void nameFilter();
    void nameDialogDropsTypedCharacters();
};

// Neither folder level exists beforehand, so startUp() has to create the path as well as the
// default file. It does that only while there is no template to list.
void TestTemplates::startUpCreatesDefault()
{
    QTemporaryDir dir;
    TemplateStore head(dir.path() + "/template/head/");
    head.startUp("Nagłówek", "head1.txt");
    QCOMPARE(head.names(), QStringList{"head1"});
    bool exists = false;
    QCOMPARE(head.load("head1", &exists), QStringList{"Nagłówek"});
    QVERIFY(exists);
    // Written like every other template: UTF-8 with CR LF.
    QFile file(dir.path() + "/template/head/head1.txt");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Nag\xC5\x82\xC3\xB3wek\r\n"));
    QCOMPARE(head.validIndex(0), 0);
    QCOMPARE(head.validIndex(5), 0);       // a stored index beyond the list selects the first
    head.startUp("Nagłówek", "head1.txt"); // a second start changes nothing
    QCOMPARE(head.names(), QStringList{"head1"});
}

void TestTemplates::startUpListsExistingSorted()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    for (const char *n : {"b.txt", "notes.md", "a.txt"}) {
        QFile f(folder + n);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    TemplateStore store(folder);
    store.startUp("Stopka", "footer1.txt");
    // The last four characters are cut whatever they are: "notes.md" is listed as "note".
    QCOMPARE(store.names(), (QStringList{"a", "b", "note"}));
    QVERIFY(!QFile::exists(folder + "footer1.txt"));
}

void TestTemplates::loadHonoursBomAndLineEnds()
{
    QTemporaryDir dir;
    TemplateStore store(dir.path() + "/");
    QFile f(store.fileOf("x"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Covers a byte-order mark, which is dropped, an empty line, which is kept, and a last line
    // without a line end, which still counts.
    f.write("\xEF\xBB\xBFLine 1\r\nZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n\r\nlast");
    f.close();
    QCOMPARE(store.load("x"), (QStringList{"Line 1", "Zażółć", "", "last"}));
    bool exists = true;
    QVERIFY(store.load("missing", &exists).isEmpty());
    QVERIFY(!exists);
}

void TestTemplates::saveAsExistingNameListsTwice()
{
    QTemporaryDir dir;
    TemplateStore store(dir.path() + "/");
    store.startUp("Nagłówek", "head1.txt");
    // The result is the index of the new entry: "head1" was at 0, so the second one is at 1. Both
    // entries stand for the one file, which now holds the new lines.
    QCOMPARE(store.saveAs("head1", {"Firma", "Dział"}), 1);
    QCOMPARE(store.names(), (QStringList{"head1", "head1"}));
    QCOMPARE(read(store.fileOf("head1")), QString("Firma\r\nDział\r\n"));
}

void TestTemplates::deleteOnlyTemplate()
{
    QTemporaryDir dir;
    TemplateStore store(dir.path() + "/");
    store.startUp("Stopka", "footer1.txt");
    QVERIFY(store.remove("footer1"));
    QVERIFY(store.names().isEmpty());
    // With no names left there is no first entry to fall back on, so the answer is -1.
    QCOMPARE(store.validIndex(0), -1);
    QVERIFY(!QFile::exists(store.fileOf("footer1")));
    QVERIFY(!store.remove("footer1"));
}

void TestTemplates::unwritableSaveKeepsList()
{
    QTemporaryDir dir;
    TemplateStore store(dir.path() + "/missing/");
    // startUp() was not called, so the folder does not exist and the write fails. The name must
    // not be listed before the file is written.
    QVERIFY_THROWS_EXCEPTION(TemplateWriteError, store.saveAs("x", {"a"}));
    QVERIFY(store.names().isEmpty());
}

void TestTemplates::nameFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("colon") << "a:b"
                           << "ab";
    QTest::newRow("all rejected") << "\"*/:<>?\\|"
                                  << "";
    QTest::newRow("ordinary") << "Nagłówek 2 (x).v1"
                              << "Nagłówek 2 (x).v1";
}

void TestTemplates::nameFilter()
{
    QFETCH(QString, typed);
    QTEST(TemplateStore::filterName(typed), "kept");
}

void TestTemplates::nameDialogDropsTypedCharacters()
{
    TfEditTemplate dlg;
    dlg.show();
    QTest::keyClicks(dlg.edit(), "a:b");
    QCOMPARE(dlg.name(), QString("ab"));
    dlg.edit()->setCursorPosition(1);
    // With the cursor between a and b, "<" and ">" are refused and x goes in, so the cursor moves
    // by one, from 1 to 2.
    QTest::keyClicks(dlg.edit(), "<x>");
    QCOMPARE(dlg.name(), QString("axb"));
    QCOMPARE(dlg.edit()->cursorPosition(), 2); // typing goes on where it was
}

QTEST_MAIN(TestTemplates)
#include "tst_templates.moc"
