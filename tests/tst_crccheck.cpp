// The record checksum: the hash chain, the two accepted orders of the field, and the rejects.
#include "core/logfile/linesplitter.h"
#include "core/logfile/recordchecksum.h"
#include "core/logfile/tmeasrec.h"
#include "sim/support/loggerfilegenerator.h"

#include <QtTest>

class TestCrcCheck : public QObject
{
    Q_OBJECT

private:
    static int check(const QString &line)
    {
        RecordFields f;
        LineSplitter::splitStrict(line, f);
        tmeasrec r;
        r.setValueCount(16);
        r.ReadFromLst(f);
        return CRCCheck(f, r);
    }
    static const QString text() { return QStringLiteral("17;2024-03-01;12:00:00;5;21,4;48,0"); }
    static QString field(RecordChecksum::Order order, bool alternate = false)
    {
        quint16 v = 0;
        RecordChecksum::hash(text(), v);
        return QString::fromLatin1(RecordChecksum::encode(v, order, alternate));
    }

private Q_SLOTS:
    // Worked by hand from the table: "1" -> L = T[0 ^ 0x31] = 178; "2" -> H = T[178 ^ 0x32] = T[128] = 157.
    void hashOfAKnownText()
    {
        quint16 v = 0;
        QVERIFY(RecordChecksum::hash(u"12", v));
        QCOMPARE(v, quint16(0x9DB2));
        QVERIFY(RecordChecksum::hash(u"1", v));
        QCOMPARE(v, quint16(0x00B2));
        QVERIFY(RecordChecksum::hash(u"", v));
        QCOMPARE(v, quint16(0));
        QCOMPARE(RecordChecksum::encode(0x9DB2, RecordChecksum::Order::BytesLowDigitFirst), QByteArray("D92B"));
        QCOMPARE(RecordChecksum::encode(0x9DB2, RecordChecksum::Order::DigitsLowFirst), QByteArray("2BD9"));
        QCOMPARE(RecordChecksum::encode(0x9DB2, RecordChecksum::Order::BytesLowDigitFirst, true), QByteArray("TPIR"));
        // The hash is over the fields but the last, joined by ";".
        QCOMPARE(CRCCheck(QStringList{"12", "D92B"},
                          [] {
                              tmeasrec r;
                              r.checksum = QStringLiteral("D92B");
                              return r;
                          }()),
                 0);
    }

    void checksumField_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("result");

        using O = RecordChecksum::Order;
        const QString t = text();
        QTest::newRow("high byte first, low digit first") << t + ';' + field(O::BytesLowDigitFirst) << 0;
        QTest::newRow("digits least significant first") << t + ';' + field(O::DigitsLowFirst) << 0;
        QTest::newRow("alternate code characters") << t + ';' + field(O::BytesLowDigitFirst, true) << 0;
        QString mixed = field(O::DigitsLowFirst);
        mixed[1] = QLatin1Char("GHIJKLMNOPQRSTUV"[RecordChecksum::digitOf(mixed[1].unicode())]);
        QTest::newRow("code characters mixed within a field") << t + ';' + mixed << 0;
        QTest::newRow("only the first four characters count") << t + ';' + field(O::BytesLowDigitFirst) + "ZZ" << 0;
        QTest::newRow("three characters") << t + ';' + field(O::BytesLowDigitFirst).left(3) << 1;
        QTest::newRow("one character") << t + ";A" << 1;
        QTest::newRow("empty field") << t + ";" << 1;
        QTest::newRow("lower case") << t + ';' + field(O::BytesLowDigitFirst).toLower() << 1;
        QString invalid = field(O::BytesLowDigitFirst);
        invalid[2] = u':';
        QTest::newRow("character standing for no digit (:)") << t + ';' + invalid << 1;
        invalid[2] = u'W';
        QTest::newRow("character standing for no digit (W)") << t + ';' + invalid << 1;
        invalid[2] = u'\u0130';
        QTest::newRow("character above Z") << t + ';' + invalid << 1;
        QString changed = t;
        changed[changed.size() - 1] = u'1';
        QTest::newRow("one character of the text changed") << changed + ';' + field(O::BytesLowDigitFirst) << 1;
        QTest::newRow("a blank before the separator is hashed") << t + " ;" + field(O::BytesLowDigitFirst) << 1;
    }
    void checksumField()
    {
        QFETCH(QString, line);
        QFETCH(int, result);
        QCOMPARE(check(line), result);
    }

    // Every one of the sixteen ways of writing a digit is read back in both orders.
    void everyValueRoundTrips()
    {
        for (int v = 0; v < 65536; v += 257) {
            for (auto order : {RecordChecksum::Order::BytesLowDigitFirst, RecordChecksum::Order::DigitsLowFirst}) {
                for (bool alt : {false, true}) {
                    quint16 back = 0;
                    QVERIFY(RecordChecksum::decode(QString::fromLatin1(RecordChecksum::encode(quint16(v), order, alt)),
                                                   order, back));
                    QCOMPARE(back, quint16(v));
                }
            }
        }
    }

    // A checksum computed over the line with its blank is good; the blank is part of the text.
    void blankBeforeSeparatorIsPartOfTheText()
    {
        const QString withBlank = text() + QLatin1Char(' ');
        quint16 v = 0;
        RecordChecksum::hash(withBlank, v);
        const QString field = QString::fromLatin1(RecordChecksum::encode(v, RecordChecksum::Order::BytesLowDigitFirst));
        QCOMPARE(check(withBlank + ';' + field), 0);
        QCOMPARE(check(text() + ';' + field), 1);
    }

    // The loggers write bytes; a text character above 255 cannot be one and fails the record,
    // even when its low byte would give the stored value.
    void characterAbove255IsAChecksumError()
    {
        const QString latin = text() + QStringLiteral("\u00e9");
        quint16 v = 0;
        QVERIFY(RecordChecksum::hash(latin, v));
        const QString field = QString::fromLatin1(RecordChecksum::encode(v, RecordChecksum::Order::BytesLowDigitFirst));
        QCOMPARE(check(latin + ';' + field), 0);
        QString wide = latin;
        wide[wide.size() - 1] = QChar(0x01e9); // same low byte
        QVERIFY(!RecordChecksum::hash(wide, v));
        QCOMPARE(check(wide + ';' + field), 1);
    }

    // Strict and plain splitting join back to the line, so both check the same as the line.
    void splittingsAgree()
    {
        const QByteArray line = LoggerFileGenerator::record(5, QDateTime(QDate(2024, 1, 1), QTime(1, 2, 3)), 5,
                                                            {"1,5", "", "31999", " 2 "});
        for (auto mode : {LineSplitter::Mode::Strict, LineSplitter::Mode::Plain}) {
            RecordFields f;
            const QString s = QString::fromLatin1(line);
            LineSplitter::split(mode, s, f);
            tmeasrec r;
            r.setValueCount(16);
            r.ReadFromLst(f);
            QCOMPARE(CRCCheck(f, r), 0);
            QCOMPARE(CRCCheck(f.toStringList(), r), 0);
        }
    }
};

QTEST_MAIN(TestCrcCheck)
#include "tst_crccheck.moc"
