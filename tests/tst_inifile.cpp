// The configuration store: Windows profile semantics on any file system.
#include "core/app/formats.h"
#include "core/app/tinifileplus.h"
#include "ui/windowposition.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <ctime>

// Checks TinifilePlus against files written byte for byte, and the window placement that is read
// from and saved to such a store. A typical test puts raw bytes into a file, opens a store on its
// path, and compares what the store reads or the bytes it leaves behind. Several tests use two
// stores, or a store and a direct write, on one path and expect the next read to give the newest
// contents. The files share one temporary folder, so a test that uses a name repeatedly has to
// rewrite or remove the file first.
class TestIniFile : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // A file that cannot be opened gives an empty array, the same as an empty file, so a
    // comparison with expected bytes fails in both cases.
    QByteArray contents(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opening with WriteOnly truncates the old contents, and without the Text flag line breaks
    // reach the disk unchanged. The data is flushed when f is destroyed at the end. A failed open
    // returns from this helper alone, not from the calling test.
    void writeFile(const QString &name, const QByteArray &data)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // The store reuses a parse only once the file has been left alone for a few seconds (its
    // change time included, which a test cannot set back).
    static void waitUntilSettled() { QThread::msleep(3200); }

private Q_SLOTS:
    void sectionsAndKeysIgnoreCase()
    {
        // Two stores on one path take turns writing. The reads through a further down must show
        // what b wrote last, so neither store may rely on its own earlier view.
        TinifilePlus a(path("case.ini"));
        TinifilePlus b(path("case.ini"));
        a.writeString("Konfiguracja", "Lang", "pl");
        b.writeBool("konfiguracja", "CRCCheck", true);
        b.writeString("KONFIGURACJA", "lang", "en");
        QCOMPARE(a.readSections(), QStringList{"Konfiguracja"});
        QCOMPARE(a.readString("konfiguracja", "LANG", "x"), QString("en"));
        QCOMPARE(a.readSection("Konfiguracja"), (QStringList{"Lang", "CRCCheck"}));
        // The first spelling of section and key stays: "KONFIGURACJA" and "lang" change the value
        // of the existing "Lang" line. CRCCheck is added behind it, and true is stored as 1.
        QCOMPARE(contents("case.ini"), QByteArray("[Konfiguracja]\nLang=en\nCRCCheck=1\n"));
    }

    void typedReadsFallBackToDefaults_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<bool>("asBool");
        QTest::addColumn<double>("asFloat");
        QTest::newRow("number") << QByteArray("12") << 12 << true << 12.0;
        QTest::newRow("zero") << QByteArray("0") << 0 << false << 0.0;
        // The defaults passed by the test are -7, true and -7.5, so -7 or -7.5 in a row marks text
        // that could not be read as that type.
        QTest::newRow("yes is no boolean") << QByteArray("yes") << -7 << true << -7.5;
        // Both decimal marks are accepted for a float, but an integer read does not cut 2,5 down
        // to 2; it falls back to -7.
        QTest::newRow("comma decimal") << QByteArray("2,5") << -7 << true << 2.5;
        QTest::newRow("point decimal") << QByteArray("2.5") << -7 << true << 2.5;
        QTest::newRow("empty") << QByteArray("") << -7 << true << -7.5;
        QTest::newRow("negative") << QByteArray("-3") << -3 << true << -3.0;
    }
    void typedReadsFallBackToDefaults()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, asInt);
        QFETCH(bool, asBool);
        QFETCH(double, asFloat);
        writeFile("typed.ini", "[s]\nk=" + stored + "\n");
        TinifilePlus ini(path("typed.ini"));
        QCOMPARE(ini.readInteger("s", "k", -7), asInt);
        QCOMPARE(ini.readBool("s", "k", true), asBool);
        QCOMPARE(ini.readFloat("s", "k", -7.5), asFloat);
    }

    // A decimal number is stored in one form, whatever decimal mark the program has when it
    // writes, and reads back the same whatever mark it has when it reads.
    void decimalNumbersKeepOneFormUnderEveryMark_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("fraction") << 37.5 << QByteArray("k=37,5");
        QTest::newRow("negative") << -0.125 << QByteArray("k=-0,125");
        QTest::newRow("whole") << 100.0 << QByteArray("k=100");
        // 7 digits before the mark and 8 after it make 15 significant digits, and all of them must
        // appear in the stored text.
        QTest::newRow("fifteen digits") << 1234567.89012345 << QByteArray("k=1234567,89012345");
        // Very small numbers are stored with an exponent, and the mantissa still takes the comma.
        QTest::newRow("tiny") << 1.5e-20 << QByteArray("k=1,5e-20");
    }
    void decimalNumbersKeepOneFormUnderEveryMark()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, line);
        // The decimal mark belongs to the whole program, so it is noted here and put back after
        // the loops for the tests that follow.
        const QChar before = Formats::decimalMark();
        for (const QChar writeMark : {QLatin1Char('.'), QLatin1Char(',')}) {
            Formats::setDecimalMark(writeMark);
            // Starts without a file, so the line compared below comes from this write mark and not
            // from the round before.
            QFile::remove(path("float.ini"));
            TinifilePlus(path("float.ini")).write(Keys::Decimal{{"Wykres", "k"}, 0}, value);
            QCOMPARE(contents("float.ini"), "[Wykres]\n" + line + "\n");
            for (const QChar readMark : {QLatin1Char('.'), QLatin1Char(',')}) {
                Formats::setDecimalMark(readMark);
                // A fresh store has to take the value from the file. The default -1 is not in the
                // table, so a fallback would show. QCOMPARE allows doubles a tiny difference; the
                // exact digits are covered by the byte comparison above.
                QCOMPARE(TinifilePlus(path("float.ini")).readFloat("Wykres", "k", -1), value);
            }
        }
        Formats::setDecimalMark(before);
    }

    void missingFileSectionAndKeyGiveDefaults()
    {
        // The folder is missing as well as the file, and reading treats that like an absent key:
        // it returns the default and raises nothing.
        TinifilePlus ini(path("absent/none.ini"));
        QCOMPARE(ini.readString("a", "b", "def"), QString("def"));
        QCOMPARE(ini.readDate("a", "b", QDate(2020, 1, 2)), QDate(2020, 1, 2));
        QVERIFY(ini.readSections().isEmpty());
    }

    void writeIntoMissingFolderRaises()
    {
        // Unlike a read, a write into a missing folder must not pass silently. The store does not
        // create the folder but throws IniWriteError, which callers can report.
        TinifilePlus ini(path("no-such-folder/x.ini"));
        QVERIFY_THROWS_EXCEPTION(IniWriteError, ini.writeString("a", "b", "c"));
    }

    void sectionOrderKeptAndEraseAll()
    {
        writeFile("order.ini", "[zeta]\na=1\n[alpha]\nb=2\n[Mid]\nc=3\n");
        TinifilePlus ini(path("order.ini"));
        // "ALPHA" finds the existing [alpha], so no fourth section appears and the file's order
        // zeta, alpha, Mid stays, which is not alphabetical.
        ini.writeString("ALPHA", "d", "4");
        QCOMPARE(ini.readSections(), (QStringList{"zeta", "alpha", "Mid"}));
        ini.eraseSection("mid");
        QCOMPARE(ini.readSections(), (QStringList{"zeta", "alpha"}));
        ini.EraseAllSections();
        QVERIFY(ini.readSections().isEmpty());
    }

    // A write changes one line and leaves every other byte of the file as it was.
    void writesKeepTheRestOfTheFile_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("operation"); // write, delete or erase
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("comments and blank lines")
            << QByteArray("; Kelvara\n\n[s]\n; note\na=1\n\n[t]\nb=2\n") << "write"
            << "S"
            << "A"
            << "5" << QByteArray("; Kelvara\n\n[s]\n; note\na=5\n\n[t]\nb=2\n");
        // A write changes the first duplicate and leaves k=2 alone. The test reads the key back as
        // 3, so reading has to pick the first one too.
        QTest::newRow("first of duplicate keys") << QByteArray("[s]\nk=1\nk=2\n") << "write"
                                                 << "s"
                                                 << "k"
                                                 << "3" << QByteArray("[s]\nk=3\nk=2\n");
        // c=3 goes directly behind a=1 and not in front of [t], so the blank line and the comment
        // stay next to the section they introduce.
        QTest::newRow("new key after the section's last key")
            << QByteArray("[s]\na=1\n\n; about t\n[t]\nb=2\n") << "write"
            << "s"
            << "c"
            << "3" << QByteArray("[s]\na=1\nc=3\n\n; about t\n[t]\nb=2\n");
        QTest::newRow("CR LF kept and used for new lines") << QByteArray("[s]\r\na=1\r\n") << "write"
                                                           << "s"
                                                           << "b"
                                                           << "2" << QByteArray("[s]\r\na=1\r\nb=2\r\n");
        // The line that is written loses its padding, " x = 1 " becoming "x=9", while " y = 2 "
        // and the two lines that are no keys keep their bytes.
        QTest::newRow("unknown lines and spacing of other keys")
            << QByteArray("junk\n[s]\nnot a key\n x = 1 \n y = 2 \n") << "write"
            << "s"
            << "x"
            << "9" << QByteArray("junk\n[s]\nnot a key\nx=9\n y = 2 \n");
        // The last line gets its missing line break first; otherwise the header would end up on
        // the same line as a=1.
        QTest::newRow("new section after a last line without line break") << QByteArray("[s]\na=1") << "write"
                                                                          << "t"
                                                                          << "b"
                                                                          << "2" << QByteArray("[s]\na=1\n[t]\nb=2\n");
        QTest::newRow("key keeps its spelling") << QByteArray("[S]\nKEY=1\n") << "write"
                                                << "s"
                                                << "key"
                                                << "2" << QByteArray("[S]\nKEY=2\n");
        // Blocks whose names differ in case count as one section. The key is found in the second
        // block and changed there, not added to the first.
        QTest::newRow("key of a repeated section") << QByteArray("[s]\na=1\n[S]\nb=2\n") << "write"
                                                   << "s"
                                                   << "b"
                                                   << "3" << QByteArray("[s]\na=1\n[S]\nb=3\n");
        // The bytes 9C E6 are not valid UTF-8, so the file is taken as Windows-1250 and "ż" must
        // be written as the single byte BF. The expected literal is split after \xbf because a hex
        // escape would otherwise take in the "a" that follows.
        QTest::newRow("Windows-1250 file stays Windows-1250") << QByteArray("[s]\nu=Wilgotno\x9c\xe6\nv=1\n") << "write"
                                                              << "s"
                                                              << "v" << QString::fromUtf8("żar")
                                                              << QByteArray("[s]\nu=Wilgotno\x9c\xe6\nv=\xbf"
                                                                            "ar\n");
        QTest::newRow("byte-order mark kept") << QByteArray("\xEF\xBB\xBF[s]\na=1\n") << "write"
                                              << "s"
                                              << "a"
                                              << "2" << QByteArray("\xEF\xBB\xBF[s]\na=2\n");
        // Delete differs from write with duplicates: it removes both y lines, so no older value
        // comes to light. The comment between them stays.
        QTest::newRow("delete removes every line of the key")
            << QByteArray("; top\n[b]\ny=1\n; keep\ny=2\nz=3\n") << "delete"
            << "B"
            << "Y"
            << "" << QByteArray("; top\n[b]\n; keep\nz=3\n");
        // The section runs from its header to the next one, so the comment inside [a] goes with
        // it, while "; top" before the header stays.
        QTest::newRow("erase removes the section's lines only")
            << QByteArray("; top\n[a]\nx=1\n; in a\n[b]\ny=1\ny=2\n") << "erase"
            << "A"
            << ""
            << "" << QByteArray("; top\n[b]\ny=1\ny=2\n");
    }
    void writesKeepTheRestOfTheFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, operation);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        writeFile("keep.ini", before);
        TinifilePlus ini(path("keep.ini"));
        // Any operation text other than "write" and "delete" is run as an erase, so a new row must
        // spell its operation exactly.
        if (operation == "write")
            ini.writeString(section, key, value);
        else if (operation == "delete")
            ini.deleteKey(section, key);
        else
            ini.eraseSection(section);
        QCOMPARE(contents("keep.ini"), after);
        if (operation == "write")
            QCOMPARE(ini.readString(section, key, "?"), value);
    }

    void utf16FileReadAndWritten()
    {
        // The encoder adds no byte-order mark by default, so the test puts FF FE in front itself.
        // The second comparison shows that a write keeps the mark, the encoding and the CR LF
        // breaks.
        QStringEncoder enc(QStringConverter::Utf16LE);
        const QByteArray bom("\xFF\xFE");
        writeFile("wide.ini", bom + enc.encode(QString::fromUtf8("[s]\r\n; ż\r\na=1\r\n")));
        TinifilePlus ini(path("wide.ini"));
        QCOMPARE(ini.readString("s", "a", ""), QString("1"));
        ini.writeString("s", "b", QString::fromUtf8("ł"));
        QCOMPARE(contents("wide.ini"), bom + enc.encode(QString::fromUtf8("[s]\r\n; ż\r\na=1\r\nb=ł\r\n")));
    }

    void namesDifferingInCaseReachOneFile()
    {
        TinifilePlus lower(path("cfglan.ini"));
        lower.writeString("Biuro", "IP", "10.0.0.5");
        TinifilePlus upper(path("cfgLAN.ini"));
        // The store opened as cfgLAN.ini has to find the existing cfglan.ini, even where the file
        // system treats the two names as different files.
        QCOMPARE(upper.readString("biuro", "ip", ""), QString("10.0.0.5"));
        upper.writeString("Biuro", "Port", "80");
        QVERIFY(!QFile::exists(path("cfgLAN.ini"))); // no second file beside the first
        // The change made through the other spelling is visible here, which shows that both stores
        // work on one file.
        QCOMPARE(lower.readString("Biuro", "Port", ""), QString("80"));
    }

    void readsWindows1250AndQuotedValues()
    {
        // A pair of quotes around a value is stripped on reading, so "a b" comes back without
        // them, but a lone quote has no partner and is kept as the value.
        writeFile("cp.ini", "[Wykres]\nUnit=Wilgotno\x9c\xe6\nq=\"a b\"\nlone=\"\n");
        TinifilePlus ini(path("cp.ini"));
        QCOMPARE(ini.readString("Wykres", "Unit", ""), QString::fromUtf8("Wilgotność"));
        QCOMPARE(ini.readString("Wykres", "q", ""), QString("a b"));
        QCOMPARE(ini.readString("Wykres", "lone", ""), QString("\""));
    }

    void positionRules_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("sizeable");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QRect>("geometry");
        // Screen 1920 x 1080, designed size 500 x 300, defaults 800 x 600.
        QTest::newRow("defaults centred") << QByteArray("") << true << false << QRect(560, 240, 800, 600);
        // QRect takes left, top, width, height, while the stored lines run Top, Left, Height,
        // Width, so the numbers appear in another order.
        QTest::newRow("stored") << QByteArray("State=Normal\nTop=10\nLeft=20\nHeight=400\nWidth=700\n") << true << false
                                << QRect(20, 10, 700, 400);
        // The empty rectangle is a filler: the test compares the geometry only for windows that
        // are not maximised.
        QTest::newRow("max without position") << QByteArray("State=Max\n") << true << true << QRect();
        // The two axes are corrected separately: Left=5000 lies beyond 1920 and is replaced by the
        // centred 560, while Top=-20 is raised to 0.
        QTest::newRow("left beyond screen centred")
            << QByteArray("Left=5000\nTop=-20\n") << true << false << QRect(560, 0, 800, 600);
        // The stored 900 x 900 is ignored in favour of the designed 500 x 300, but the stored
        // position still applies.
        QTest::newRow("not sizeable keeps designed size")
            << QByteArray("Height=900\nWidth=900\nTop=5\nLeft=6\n") << false << false << QRect(6, 5, 500, 300);
    }
    void positionRules()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, sizeable);
        QFETCH(bool, maximised);
        QFETCH(QRect, geometry);
        writeFile("pos.ini", "[fLAN]\n" + stored);
        TinifilePlus ini(path("pos.ini"));
        const StoredPlacement p = placementFor(ini, "fLAN", QSize(1920, 1080), QSize(500, 300), 800, 600, sizeable);
        QCOMPARE(p.maximised, maximised);
        if (!maximised)
            QCOMPARE(p.geometry, geometry);
    }

    void savePositionOfMaximisedWindowKeepsOldGeometry()
    {
        writeFile("save.ini", "[fChart]\nState=Normal\nTop=1\nLeft=2\nHeight=3\nWidth=4\n");
        TinifilePlus ini(path("save.ini"));
        QWidget w;
        w.setObjectName("fChart");
        w.showMaximized();
        QVERIFY(w.isMaximized());
        // The object name selects the section. For a maximised window State changes to Max while
        // the old numbers stay, so the normal geometry is still there to return to. The defaults
        // of 0 below differ from the stored 1 and 4, so a lost key would show.
        SavePosition(ini, &w);
        QCOMPARE(ini.readString("fChart", "State", ""), QString("Max"));
        QCOMPARE(ini.readInteger("fChart", "Top", 0), 1);
        QCOMPARE(ini.readInteger("fChart", "Width", 0), 4);
    }

    // A read after another writer's change sees it: right after a read (same size, same clock
    // tick), with the modification time set back (only the change time moves, in coarse ticks),
    // and on a file left alone long enough for its parse to be reused. The quick cases run many
    // rounds, since a fault there shows only when a change lands in the tick of the last read.
    void anotherWritersChangeIsSeen_data()
    {
        QTest::addColumn<bool>("oldTime");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<int>("rounds");
        QTest::newRow("fresh file, same size") << false << false << 50;
        // With size and modification time both unchanged, the store has to notice the change by
        // something else, such as the change time.
        QTest::newRow("same size and old time, at once") << true << false << 200;
        QTest::newRow("settled file, same size and old time") << true << true << 1;
    }
    void anotherWritersChangeIsSeen()
    {
        QFETCH(bool, oldTime);
        QFETCH(bool, settled);
        QFETCH(int, rounds);
        // Taken once for the whole row, so "0" and "1" are written with the identical modification
        // time. The two texts also have the same length, which leaves the file size equal.
        const QDateTime old = QDateTime::currentDateTime().addSecs(-60);
        auto write = [&](const QByteArray &state) {
            writeFile("shared.ini", "[task]\nState=" + state + "\n");
            if (oldTime) {
                // ReadWrite is needed because setFileTime() works on an open file and WriteOnly
                // would empty it.
                QFile f(path("shared.ini"));
                QVERIFY(f.open(QIODevice::ReadWrite));
                QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
            }
        };
        for (int round = 0; round < rounds; ++round) {
            write("0");
            if (settled)
                waitUntilSettled();
            TinifilePlus reader(path("shared.ini"));
            QCOMPARE(reader.readString("task", "State", "?"), QString("0"));
            // The repeated read gives the store the chance to reuse its parse, so the write that
            // follows tests whether a reused parse is dropped in time.
            QCOMPARE(reader.readString("task", "State", "?"), QString("0"));
            write("1");
            QCOMPARE(reader.readString("task", "State", "?"), QString("1"));
            // And a write through the store itself is read back at once.
            reader.writeString("task", "State", "2");
            // The store's own write must also replace whatever it remembers from the read of "1"
            // just before.
            QCOMPARE(reader.readString("task", "State", "?"), QString("2"));
        }
    }

    // Reading a large schedule key by key parses the file once, not once per key: thousands of
    // sections read in well under the time one parse per key would take.
    void manyKeysOfASettledFileReadWithoutReparsing()
    {
        QByteArray data;
        // 3,000 sections with three reads each make the 9,000 reads. The remainder by 250 keeps
        // the last part of the address between 0 and 249.
        const int sections = 3000;
        for (int i = 0; i < sections; ++i)
            data +=
                "[Task " + QByteArray::number(i) + "]\nIP=10.0.0." + QByteArray::number(i % 250) + "\nct=1\nPort=80\n";
        writeFile("big.ini", data);
        {
            QFile f(path("big.ini"));
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Sets back the modification time alone. The change time is set to now by this very
            // step, so the wait below has to come after it.
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        }
        waitUntilSettled();
        TinifilePlus ini(path("big.ini"));
        // Processor time, not wall time: a loaded machine must not make the test fail.
        const std::clock_t started = std::clock();
        const QStringList names = ini.readSections();
        QCOMPARE(names.size(), sections);
        int ports = 0;
        for (const QString &n : names) {
            QVERIFY(!ini.readString(n, "IP", QString()).isEmpty());
            // Counts the matching ports, so that the comparison after the loop shows that no
            // section was given the default 0 or a neighbour's value.
            ports += ini.readInteger(n, "Port", 0) == 80 ? 1 : 0;
            QCOMPARE(ini.readString(n, "ct", QString()), QString("1"));
        }
        QCOMPARE(ports, sections);
        // 9,000 reads take a few seconds under the sanitizers; one parse each took minutes.
        const double seconds = double(std::clock() - started) / CLOCKS_PER_SEC;
        // The clock difference divided by CLOCKS_PER_SEC is in seconds. The limit is wide on
        // purpose: it separates one parse from thousands and does not measure speed.
        QVERIFY2(seconds < 30, qPrintable(QString::number(seconds) + " s"));
    }
};

// The application object made by QTEST_MAIN is needed here as well, since one test shows a real
// QWidget.
QTEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
