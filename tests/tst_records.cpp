// The measurement record parser and the three ways of splitting a line.
#include "core/logfile/linesplitter.h"
#include "core/logfile/recordchecksum.h"
#include "core/logfile/tmeasrec.h"

#include <QtTest>

using Mode = LineSplitter::Mode;
// Lets QVariant carry the enum, which addColumn<Mode> and QFETCH(Mode, mode) depend on; the macro
// has to stand at global scope, outside the class.
Q_DECLARE_METATYPE(LineSplitter::Mode)

class TestRecords : public QObject
{
    Q_OBJECT

private:
    static tmeasrec parse(const QString &line, int valueCount = 16)
    {
        tmeasrec r;
        r.setValueCount(valueCount);
        RecordFields f;
        LineSplitter::splitStrict(line, f);
        r.ReadFromLst(f);
        return r;
    }
    // "21.5,-,-" : each element's value when enabled, "-" when not.
    static QString valuesText(const tmeasrec &r)
    {
        QStringList out;
        // nrofvalue counts the values in the line and can exceed the array, for example 4 values
        // against 2 elements in extraValuesAreDropped, so the loop stops at the smaller of the
        // two.
        for (qsizetype i = 0; i < std::min<qsizetype>(r.nrofvalue, r.val.size()); ++i)
            out << (r.val[i].enable ? QString::number(r.val[i].value) : QStringLiteral("-"));
        return out.join(QLatin1Char(','));
    }

private Q_SLOTS:
    void splitting_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");

        // One line for all three modes: Loose cuts at the blank and finds six fields, Strict and
        // Plain keep date and time together and find five.
        const QString blankInside = QStringLiteral("1;2017-01-05 08:30:00;5;20;X");
        QTest::newRow("loose: blank separates date and time")
            << Mode::Loose << blankInside << QStringList{"1", "2017-01-05", "08:30:00", "5", "20", "X"};
        QTest::newRow("strict: blank belongs to the field")
            << Mode::Strict << blankInside << QStringList{"1", "2017-01-05 08:30:00", "5", "20", "X"};
        QTest::newRow("plain: blank belongs to the field")
            << Mode::Plain << blankInside << QStringList{"1", "2017-01-05 08:30:00", "5", "20", "X"};
        // The literal is written in two pieces because a hex escape takes as many hex digits as
        // follow: joined, \x01a would be read as the single character 0x1A and the letter would be
        // lost.
        QTest::newRow("loose: leading blanks and controls skipped") << Mode::Loose
                                                                    << QStringLiteral(" \t\x01"
                                                                                      "a;b")
                                                                    << QStringList{"a", "b"};
        QTest::newRow("loose: empty field between separators stays")
            << Mode::Loose << QStringLiteral("a;;b") << QStringList{"a", "", "b"};
        // A blank, the separator and the next blank count together as one boundary, so two fields
        // come out and no empty ones.
        QTest::newRow("loose: blanks around a separator")
            << Mode::Loose << QStringLiteral("a ; b") << QStringList{"a", "b"};
        QTest::newRow("loose: separator at the very end")
            << Mode::Loose << QStringLiteral("a;b;") << QStringList{"a", "b", ""};
        QTest::newRow("loose: separator then blanks at the end")
            << Mode::Loose << QStringLiteral("a;b; ") << QStringList{"a", "b"};
        QTest::newRow("loose: empty line") << Mode::Loose << QString() << QStringList{};
        QTest::newRow("strict: separator at the very end")
            << Mode::Strict << QStringLiteral("a;b;") << QStringList{"a", "b", ""};
        QTest::newRow("strict: blanks kept") << Mode::Strict << QStringLiteral(" a ; b") << QStringList{" a ", " b"};
        // An empty line gives zero fields here but one empty field in Plain mode, while a lone
        // separator gives two. Callers that count fields must allow for it.
        QTest::newRow("strict: empty line gives no field") << Mode::Strict << QString() << QStringList{};
        QTest::newRow("strict: lone separator") << Mode::Strict << QStringLiteral(";") << QStringList{"", ""};
        // Unescaped, the line is "a;""b""";c. The quotes shield the first semicolon and each
        // doubled quote becomes one, which leaves a;"b" as the first field.
        QTest::newRow("strict: quoted field with separator and doubled quote")
            << Mode::Strict << QStringLiteral("\"a;\"\"b\"\"\";c") << QStringList{"a;\"b\"", "c"};
        QTest::newRow("strict: quoted field without doubled quote")
            << Mode::Strict << QStringLiteral("\"x y\";c") << QStringList{"x y", "c"};
        QTest::newRow("strict: unterminated quote runs to the end")
            << Mode::Strict << QStringLiteral("a;\"b;c") << QStringList{"a", "b;c"};
        // The closing quote ends the field even with no separator after it, so x becomes a field
        // of its own and c moves from second to third place.
        QTest::newRow("strict: text after the closing quote is a field")
            << Mode::Strict << QStringLiteral("\"ab\"x;c") << QStringList{"ab", "x", "c"};
        QTest::newRow("loose: quoted field keeps blanks")
            << Mode::Loose << QStringLiteral("\"a b\" ;c") << QStringList{"a b", "c"};
        QTest::newRow("plain: no quoting") << Mode::Plain << QStringLiteral("\"a;b\"") << QStringList{"\"a", "b\""};
        QTest::newRow("plain: empty line gives one empty field") << Mode::Plain << QString() << QStringList{""};
        QTest::newRow("plain: trailing separator")
            << Mode::Plain << QStringLiteral("a;;b;") << QStringList{"a", "", "b", ""};
    }
    void splitting()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QCOMPARE(LineSplitter::split(mode, line), fields);
    }

    void readFromLst_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("nrofvalue");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("error");

        // An empty field, 31999 and 3199,9 switch their elements off without an error mark, yet
        // they still count, so nrofvalue is 4 with one usable value.
        QTest::newRow("missing-value marks")
            << "12;2017-01-05;08:30:00;5;21,5;;31999;3199,9;ABCD" << 5 << 4 << "21.5,-,-,-"
            << "";
        QTest::newRow("unreadable second value") << "12;2017-01-05;08:30:00;5;21.5;x;ABCD" << 5 << 2 << "21.5,-"
                                                 << "Meas2 ";
        // Marks are numbered from 1 and each ends with a blank, which the expected text must
        // include. Reading goes on after a bad value: x is the third and 1,2,3 the fifth, while
        // the 4 between them is kept.
        QTest::newRow("two unreadable values") << "1;2017-01-05;08:30:00;5;1;2;x;4;1,2,3;ABCD" << 5 << 5 << "1,2,-,4,-"
                                               << "Meas3 Meas5 ";
        QTest::newRow("exponent") << "1;2017-01-05;08:30:00;5;1e2;2,5E-1;-3.25e+1;ABCD" << 5 << 3 << "100,0.25,-32.5"
                                  << "";
        QTest::newRow("blanks around a number") << "1;2017-01-05;08:30:00;5; 21,5 ;ABCD" << 5 << 1 << "21.5"
                                                << "";
        QTest::newRow("blank inside a number") << "1;2017-01-05;08:30:00;5;21 ,5;ABCD" << 5 << 1 << "-"
                                               << "Meas1 ";
        QTest::newRow("sign and mark only") << "1;2017-01-05;08:30:00;5;-,;+;ABCD" << 5 << 2 << "-,-"
                                            << "Meas1 Meas2 ";
        QTest::newRow("mark without digits before") << "1;2017-01-05;08:30:00;5;,5;-.5;ABCD" << 5 << 2 << "0.5,-0.5"
                                                    << "";
        QTest::newRow("two marks") << "1;2017-01-05;08:30:00;5;1,2.3;ABCD" << 5 << 1 << "-"
                                   << "Meas1 ";
        // 1e999 lies beyond the range of a double, about 1.8e308, and is rejected like a malformed
        // number instead of being stored as infinity.
        QTest::newRow("overflowing number") << "1;2017-01-05;08:30:00;5;1e999;ABCD" << 5 << 1 << "-"
                                            << "Meas1 ";
        // For event 4 the number after the x field is an identification and not a measurement, so
        // nrofvalue stays 0 and the expected value text is empty.
        QTest::newRow("identification") << "1;2017-01-05;08:30:00;4;x;1234;ABCD" << 4 << 0 << ""
                                        << "";
        QTest::newRow("identification unreadable") << "1;2017-01-05;08:30:00;4;x;abc;ABCD" << 4 << 0 << ""
                                                   << "Id";
        QTest::newRow("bad month, information record") << "1;2017-13-05;08:30:00;6;LVBAT;ABCD" << 6 << 0 << ""
                                                       << "Data";
        // The Nr, Data and Event marks are joined without a blank, in field order. 32 January
        // spoils only the date, and the measurement after it is still read.
        QTest::newRow("bad number and date") << "x;2017-01-32;08:30:00;5;1;ABCD" << 5 << 1 << "1"
                                             << "NrData";
        QTest::newRow("bad time") << "1;2017-01-05;24:00:00;5;1;ABCD" << 5 << 1 << "1"
                                  << "Data";
        // Without a readable event the kind of record is unknown: event becomes -1 and the 1
        // behind it is not counted as a value.
        QTest::newRow("bad event") << "1;2017-01-05;08:30:00;z;1;ABCD" << -1 << 0 << ""
                                   << "Event";
        QTest::newRow("everything bad") << "n;d;t;e;1;ABCD" << -1 << 0 << ""
                                        << "NrDataEvent";
        QTest::newRow("other event") << "1;2017-01-05;08:30:00;9;0;ABCD" << 9 << 0 << ""
                                     << "";
        // The number is 2^63, one more than a signed 64-bit integer can hold. Only the Nr mark is
        // set and the other fields are still parsed.
        QTest::newRow("number too large") << "9223372036854775808;2017-01-05;08:30:00;5;1;ABCD" << 5 << 1 << "1"
                                          << "Nr";
    }
    void readFromLst()
    {
        QFETCH(QString, line);
        QFETCH(int, event);
        QFETCH(int, nrofvalue);
        QFETCH(QString, values);
        QFETCH(QString, error);
        const tmeasrec r = parse(line);
        QCOMPARE(r.Error, error);
        QCOMPARE(r.event, event);
        QCOMPARE(r.nrofvalue, nrofvalue);
        QCOMPARE(valuesText(r), values);
        QCOMPARE(r.checksum, QStringLiteral("ABCD"));
        QCOMPARE(r.val.size(), 16); // never grown by a record
    }

    void readFromLstSetsKindFields()
    {
        tmeasrec r = parse(QStringLiteral("7;2017-01-05;08:30:00;4;x;1234;ABCD"));
        QCOMPARE(r.nr, 7);
        QCOMPARE(r.val[0].value, 1234.0);
        QCOMPARE(r.dateTime(), QDateTime(QDate(2017, 1, 5), QTime(8, 30)));
        // 5 January 2017 is day 42740 of that count, and 08:30 adds 8.5 of 24 hours, about 0.354.
        QCOMPARE(r.date, 42740.0 + 8.5 / 24); // days since 1899-12-30

        r = parse(QStringLiteral("1;2017-01-05;08:30:00;4;x;abc;ABCD"));
        QCOMPARE(r.val[0].value, -1.0);

        r = parse(QStringLiteral("1;2017-13-05;08:30:00;6;LVBAT;ABCD"));
        QCOMPARE(r.info, QStringLiteral("LVBAT"));
    }

    // The record object is reused line after line: what a line does not set stays.
    void fewerThanSixFieldsLeavesThePreviousRecord()
    {
        tmeasrec r;
        r.setValueCount(4);
        r.ReadFromLst(QStringList{"12", "2017-01-05", "08:30:00", "5", "21,5", "22,5", "ABCD"});
        QCOMPARE(r.Error, QString());
        const double date = r.date;
        // Five fields are one short of the minimum. ReadFromLst then sets Error to File and leaves
        // the rest alone, so event stays 5 although this line says 6.
        r.ReadFromLst(QStringList{"13", "2018-02-06", "09:00:00", "6", "LVBAT"});
        QCOMPARE(r.Error, QStringLiteral("File"));
        QCOMPARE(r.nr, 12);
        QCOMPARE(r.event, 5);
        QCOMPARE(r.date, date);
        QCOMPARE(r.nrofvalue, 2);
        QCOMPARE(r.checksum, QStringLiteral("ABCD"));
    }

    void missingMarkKeepsThePreviousValue()
    {
        tmeasrec r;
        r.setValueCount(1);
        r.ReadFromLst(QStringList{"1", "2017-01-05", "08:30:00", "5", "21,5", "ABCD"});
        // The mark clears enable and does not touch value, so 21.5 from the line before is still
        // there. Code that uses value has to look at enable first.
        r.ReadFromLst(QStringList{"2", "2017-01-05", "08:31:00", "5", "31999", "ABCD"});
        QVERIFY(!r.val[0].enable);
        QCOMPARE(r.val[0].value, 21.5);
    }

    void looseAndStrictSplittingOfABlankSeparatedRecord()
    {
        const QString line = QStringLiteral("1;2017-01-05 08:30:00;5;20;X");
        tmeasrec r;
        r.setValueCount(16);
        RecordFields f;
        LineSplitter::splitLoose(line, f);
        r.ReadFromLst(f);
        QCOMPARE(r.Error, QString());
        QCOMPARE(r.nrofvalue, 1);
        QCOMPARE(r.val[0].value, 20.0);
        // f still holds the six loose fields. The split replaces them with its five; if it
        // appended, the record would have eleven fields and the File error would not appear.
        LineSplitter::splitStrict(line, f);
        r.ReadFromLst(f);
        QCOMPARE(r.Error, QStringLiteral("File"));
    }

    // More values than the caller's array: the extra ones are dropped, nothing is written past it.
    void extraValuesAreDropped()
    {
        // The fourth value is unreadable, but it falls outside the two elements and so leaves no
        // error mark. nrofvalue still reports all four.
        tmeasrec r = parse(QStringLiteral("1;2017-01-05;08:30:00;5;1;2;3;x;ABCD"), 2);
        QCOMPARE(r.nrofvalue, 4);
        QCOMPARE(r.val.size(), 2);
        QCOMPARE(valuesText(r), QStringLiteral("1,2"));
        QCOMPARE(r.Error, QString());

        r = parse(QStringLiteral("1;2017-01-05;08:30:00;5;1;ABCD"), 0);
        QCOMPARE(r.nrofvalue, 1);
        r = parse(QStringLiteral("1;2017-01-05;08:30:00;4;x;55;ABCD"), 0);
        QCOMPARE(r.Error, QString());
    }

    // Hostile lines end as error marks, never as a crash or a read past a buffer (run under
    // AddressSanitizer).
    void badInput_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("expectError");

        QByteArray garbage(4096, 0);
        quint32 x = 12345;
        // A linear congruential generator with a fixed start gives the same bytes on each run, so
        // a failure can be repeated. quint32 wraps at 2^32 by definition, and the top byte is
        // taken because the low bits of such a generator repeat quickly.
        for (char &c : garbage) {
            x = x * 1103515245u + 12345u;
            c = char(x >> 24);
        }
        QTest::newRow("binary garbage") << QString::fromLatin1(garbage) << true;
        QTest::newRow("10 MB line") << QString(10 * 1024 * 1024, QLatin1Char('7')) << true;
        QTest::newRow("10 MB value") << QStringLiteral("1;2017-01-05;08:30:00;5;") + QString(10 * 1024 * 1024, u'9')
                                            + QStringLiteral(";ABCD")
                                     << true;
        QTest::newRow("NUL byte in a value") << QString::fromLatin1("1;2017-01-05;08:30:00;5;2\0001;ABCD", 34) << true;
        QString wide = QStringLiteral("1;2017-01-05;08:30:00;5");
        // The prefix holds 4 fields, the loop adds 9995 and the checksum is the last one, 10000
        // together. Only 16 values have an element, and the surplus is not an error.
        for (int i = 0; i < 10000 - 5; ++i)
            wide += QStringLiteral(";1");
        QTest::newRow("10000 fields") << wide + QStringLiteral(";ABCD") << false;
        QTest::newRow("one-character checksum") << QStringLiteral("1;2017-01-05;08:30:00;5;1;A") << false;
        QTest::newRow("identification abc") << QStringLiteral("1;2017-01-05;08:30:00;4;x;abc;ABCD") << true;
        QTest::newRow("only separators") << QString(100000, u';') << true;
        // The odd count matters in Strict mode: after the opening quote 100000 remain, which pair
        // up into 50000 quote characters, and the line ends with the field still open.
        QTest::newRow("quotes everywhere") << QString(100001, u'"') << true;
        QTest::newRow("characters above 255")
            << QStringLiteral("1;2017-01-05;08:30:00;5;\u0141\u00f3d\u017a;\u20ac") << true;
    }
    void badInput()
    {
        QFETCH(QString, line);
        QFETCH(bool, expectError);
        for (Mode mode : {Mode::Loose, Mode::Strict, Mode::Plain}) {
            tmeasrec r;
            r.setValueCount(16);
            RecordFields f;
            LineSplitter::split(mode, line, f);
            r.ReadFromLst(f);
            QCOMPARE(r.val.size(), 16);
            if (expectError)
                QVERIFY(!r.Error.isEmpty());
            else
                QCOMPARE(r.Error, QString());
            // A checksum that cannot match gives 1, whatever the text.
            QCOMPARE(CRCCheck(f, r), 1);
        }
    }
};

// Makes a program that runs the private slots. The .moc include below it is needed because the
// Q_OBJECT class is defined in a .cpp file, and without it the meta-object code would be missing
// at link time.
QTEST_MAIN(TestRecords)
#include "tst_records.moc"
