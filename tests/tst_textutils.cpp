// The shared text helpers.
#include "core/app/formats.h"
#include "core/app/restrictioncodec.h"
#include "core/app/textcodec.h"
#include "core/app/textutils.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

using namespace TextUtils;

class TestTextUtils : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Positions count from 1 and the start is included: c is found at 3 when the search begins at
    // 3. A sound search without a match gives -1. Arguments that cannot be searched give -2: a
    // start outside 1 to the length, an empty text or a null character.
    void findChar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("ch");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        QTest::newRow("found at start") << "abc" << QChar('c') << 3 << 3;
        QTest::newRow("absent") << "abc" << QChar('x') << 1 << -1;
        QTest::newRow("start past end") << "abc" << QChar('a') << 4 << -2;
        QTest::newRow("start zero") << "abc" << QChar('a') << 0 << -2;
        QTest::newRow("empty text") << "" << QChar('a') << 1 << -2;
        QTest::newRow("null character") << "abc" << QChar() << 1 << -2;
        QTest::newRow("second occurrence") << "abab" << QChar('a') << 2 << 3;
    }
    void findChar()
    {
        QFETCH(QString, text);
        QFETCH(QChar, ch);
        QFETCH(int, start);
        QFETCH(int, expected);
        QCOMPARE(TextUtils::findChar(text, ch, start), expected);
    }

    // Positions count from 1 here too, but there is no -2: a text longer than the one searched is
    // simply not found. An empty looked-for text is found at 1.
    void findText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("expected");
        QTest::newRow("longer than text") << "ab"
                                          << "abc" << -1;
        QTest::newRow("empty looked-for") << "ab"
                                          << "" << 1;
        QTest::newRow("inside") << "abc"
                                << "bc" << 2;
        QTest::newRow("case matters") << "abc"
                                      << "B" << -1;
    }
    void findText()
    {
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(int, expected);
        QCOMPARE(TextUtils::findText(text, what), expected);
    }

    // The number of parts is the number of separators plus one, so "a;;b;" gives four and an empty
    // text gives one empty part, not an empty list. Callers can rely on a first part being there.
    void split_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("empty fields kept") << "a;;b;" << QStringList{"a", "", "b", ""};
        QTest::newRow("empty text") << "" << QStringList{""};
        QTest::newRow("no separator") << "abc" << QStringList{"abc"};
        QTest::newRow("no trimming") << " a ; b" << QStringList{" a ", " b"};
    }
    void split()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, parts);
        // An entry left from before must be gone afterwards: split() replaces the list and does
        // not add to it.
        QStringList out{"stale"};
        TextUtils::split(text, out, QLatin1Char(';'));
        QCOMPARE(out, parts);
    }

    void baseTwo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("leading zeros") << "000000101" << 5;
        // The x adds no bit but still takes a place: 1, then 2, then 5. Were it skipped, the
        // result would be 3.
        QTest::newRow("other characters add nothing") << "1x1" << 5;
        QTest::newRow("empty") << "" << 0;
        // 34 digits, of which the last 32 remain: thirty zeros and "11", so 3. The leading 1 is
        // shifted out.
        QTest::newRow("more than 32 digits shift the first out") << ("1" + QString(31, '0') + "11") << 3;
    }
    void baseTwo()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(binToInt(text), value);
    }

    void intToBinary()
    {
        QCOMPARE(intToBin(0), QString("0"));
        QCOMPARE(intToBin(6), QString("110"));
        // The top bit is set, so the value is negative as an int32_t; the round trip shows that
        // the 32 bits survive the change of sign.
        QCOMPARE(binToInt(intToBin(0xDEADBEEF)), int32_t(0xDEADBEEF));
    }

    // Units are steps of 1024: 1536 / 1024 = 1.5. Megabytes begin one byte above 1048576, which
    // itself is still written as "1024,0 kB". Zero is written in kilobytes as well.
    void sizeText_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QChar>("mark");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << QChar(',') << "0,0 kB";
        QTest::newRow("kilobytes") << 1536 << QChar(',') << "1,5 kB";
        QTest::newRow("one megabyte still in kB") << 1048576 << QChar(',') << "1024,0 kB";
        QTest::newRow("just over") << 1048577 << QChar(',') << "1,0 MB";
        QTest::newRow("point") << 1536 << QChar('.') << "1.5 kB";
        QTest::newRow("point, megabytes") << 3145728 << QChar('.') << "3.0 MB";
    }
    void sizeText()
    {
        QFETCH(int, size);
        QFETCH(QChar, mark);
        QFETCH(QString, text);
        // The program-wide mark is the other one: the size follows the mark it is given.
        Formats::setDecimalMark(mark == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
        QCOMPARE(TextUtils::sizeText(size, mark), text);
        // The mark is shared by the whole program, so the comma is put back for the tests that
        // follow.
        Formats::setDecimalMark(QLatin1Char(','));
    }

    // The hash covers as many bytes as the text has characters, though a UTF-16 character takes
    // two. For "ab", stored as 61 00 62 00, that is 61 00, so "ac" gives the same sum. Hashing the
    // whole text would change the sums.
    void md5CoversFirstHalfOfUtf16()
    {
        // The length is given because the literal holds a NUL, at which the QByteArray would
        // otherwise end.
        const QByteArray ab("\x61\x00", 2);
        QCOMPARE(md5Text("ab"), QString(QCryptographicHash::hash(ab, QCryptographicHash::Md5).toHex().toUpper()));
        QCOMPARE(md5Text(""), QString("D41D8CD98F00B204E9800998ECF8427E"));
        QCOMPARE(md5Text("ab"), md5Text("ac"));
    }

    // The argument is the number of parts, so there is one dot fewer. 5 is more than there are and
    // gives the major number alone.
    void versionTextParts()
    {
        QCOMPARE(versionText(3).count('.'), 2);
        QCOMPARE(versionText(4).count('.'), 3);
        QCOMPARE(versionText(5), QString::number(KELVARA_VERSION_MAJOR));
        QVERIFY(versionText(4).startsWith(versionText(3) + "."));
    }

    void copyFileContentsNeedsExistingDestination()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath("a"), dst = dir.filePath("b");
        QFile s(src);
        QVERIFY(s.open(QIODevice::WriteOnly));
        s.write("new");
        s.close();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, copyFileContents(src, dst));
        QFile d(dst);
        QVERIFY(d.open(QIODevice::WriteOnly));
        // Longer than the new contents on purpose: if the destination were not cut to 3 bytes, the
        // tail of this text would remain.
        d.write("older and longer");
        d.close();
        copyFileContents(src, dst);
        QVERIFY(d.open(QIODevice::ReadOnly));
        QCOMPARE(d.readAll(), QByteArray("new"));
        QCOMPARE(fileSize(dst), 3);
        // A pattern is accepted as well as a name. Both files hold 3 bytes by now, so it does not
        // matter which one matches.
        QCOMPARE(fileSize(dir.filePath("*")), 3);
        QCOMPARE(fileSize(dir.filePath("missing")), -1);
    }

    // The decoded form has nine digits: a shorter text is filled with zeros on the left, so "0"
    // gives nine zeros. The ten-digit text, 0 and Addend + 1 all decode to nine ones, not to
    // zeros.
    void restrictionCodecRoundTrip()
    {
        QCOMPARE(RestrictionCodec::decode(RestrictionCodec::encode("0")), QString("000000000"));
        QCOMPARE(RestrictionCodec::decode(RestrictionCodec::encode("101000011")), QString("101000011"));
        QCOMPARE(RestrictionCodec::decode(RestrictionCodec::Addend + 1), QString("111111111"));
        QCOMPARE(RestrictionCodec::decode(0), QString("111111111"));
        QCOMPARE(RestrictionCodec::decode(RestrictionCodec::encode("1000000000")), QString("111111111"));
    }

    // Bytes that are not UTF-8 as a whole are read as Windows-1250, the older files' code page.
    void decodeFallsBackForWhatIsNotUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray("Wilgotno\xc5\x9b\xc4\x87") << QString::fromUtf8("Wilgotność");
        QTest::newRow("Windows-1250") << QByteArray("Wilgotno\x9c\xe6") << QString::fromUtf8("Wilgotność");
        QTest::newRow("byte-order mark dropped") << QByteArray("\xef\xbb\xbf\xc5\xbc") << QString::fromUtf8("ż");
        // C0 AF is a two-byte spelling of "/", which UTF-8 forbids. The whole text is then read
        // byte by byte, as Ŕ and Ż.
        QTest::newRow("overlong form") << QByteArray("a\xc0\xaf") << QString::fromUtf8("aŔŻ");
        // These bytes would spell U+D800, half of a surrogate pair and no character in UTF-8, so
        // they become three separate ones.
        QTest::newRow("surrogate half") << QByteArray("\xed\xa0\x80") << QString::fromUtf8("í\u00a0€");
        // C5 opens a two-byte sequence that has no second byte; in Windows-1250 it is Ĺ.
        QTest::newRow("sequence cut at the end") << QByteArray("Wilgotno\xc5") << QString::fromUtf8("WilgotnoĹ");
    }
    void decodeFallsBackForWhatIsNotUtf8()
    {
        QFETCH(QByteArray, bytes);
        QTEST(TextCodec::decode(bytes), "text");
    }
};

QTEST_GUILESS_MAIN(TestTextUtils)
#include "tst_textutils.moc"
