// How dates and numbers are written for a person: the language decides, not the system's locale.
#include "core/app/formats.h"
#include "core/app/translation.h"
#include "core/lan/scheduler.h"
#include "core/report/reporttext.h"

#include <QLocale>
#include <QRegularExpression>
#include <QtTest>

Q_DECLARE_METATYPE(Language)

class TestFormats : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // A system locale that writes month names and zones, which no text may take over.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void cleanup()
    {
        Translation::select(QStringLiteral("en"), QString());
        Formats::setDecimalMark(QLatin1Char(','));
    }

    void dateTimeFollowsTheLanguage_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("text");
        const QDateTime midnight(QDate(2026, 12, 9), QTime(0, 0));
        const QDateTime evening(QDate(2026, 1, 2), QTime(21, 5, 7));
        QTest::newRow("Polish, midnight keeps its time") << midnight << Language::Polish << "09.12.2026 00:00:00";
        QTest::newRow("English, midnight keeps its time") << midnight << Language::English << "2026-12-09 00:00:00";
        QTest::newRow("Polish, day before month") << evening << Language::Polish << "02.01.2026 21:05:07";
        QTest::newRow("English, 24-hour clock") << evening << Language::English << "2026-01-02 21:05:07";
        // The report's times are wall-clock times kept as UTC values: no zone is ever named.
        QTest::newRow("a UTC value names no zone")
            << QDateTime(QDate(2026, 12, 9), QTime(0, 5), Qt::UTC) << Language::Polish << "09.12.2026 00:05:00";
        QTest::newRow("invalid is empty") << QDateTime() << Language::English << "";
    }
    void dateTimeFollowsTheLanguage()
    {
        QFETCH(QDateTime, value);
        QFETCH(Language, language);
        QTEST(Formats::dateTime(value, language), "text");
    }

    // Report rows carry their time, or their group's key, as the database writes it; the tables
    // and printouts show it in the language's form, to the group's precision.
    void periodTextKeepsThePrecision_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("polish");
        QTest::addColumn<QString>("english");
        QTest::newRow("a time") << "2026-12-09 00:05:00"
                                << "09.12.2026 00:05:00"
                                << "2026-12-09 00:05:00";
        QTest::newRow("a minute") << "2026-12-09 13:05"
                                  << "09.12.2026 13:05"
                                  << "2026-12-09 13:05";
        QTest::newRow("an hour") << "2026-12-09 13"
                                 << "09.12.2026 13:00"
                                 << "2026-12-09 13:00";
        QTest::newRow("a day") << "2026-12-09"
                               << "09.12.2026"
                               << "2026-12-09";
        QTest::newRow("not a key stays") << "2026-12-9 1"
                                         << "2026-12-9 1"
                                         << "2026-12-9 1";
        QTest::newRow("letters stay") << "abcd-ef-gh"
                                      << "abcd-ef-gh"
                                      << "abcd-ef-gh";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void periodTextKeepsThePrecision()
    {
        QFETCH(QString, key);
        QTEST(Formats::periodText(key, Language::Polish), "polish");
        QTEST(Formats::periodText(key, Language::English), "english");
    }

    // The language decided at start-up is the one the texts follow, and numbers shown take its
    // decimal mark once the database is open, whatever the system's mark.
    void languageDecidesDatesAndMark_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QChar>("systemMark");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("Polish") << "pl" << QChar('.') << "16,3"
                                << "09.12.2026 00:05:00 Koniec";
        QTest::newRow("English after a comma") << "en" << QChar(',') << "16.3"
                                               << "2026-12-09 00:05:00 Koniec";
        QTest::newRow("English after a point") << "en" << QChar('.') << "16.3"
                                               << "2026-12-09 00:05:00 Koniec";
    }
    void languageDecidesDatesAndMark()
    {
        QFETCH(QString, code);
        QFETCH(QChar, systemMark);
        Translation::select(code, QString());
        Formats::setDecimalMark(systemMark);
        Formats::useLanguageDecimalMark();
        QTEST(Formats::formatFixed(16.3, 1), "size");
        // The scheduled download's log: local time in the language's form, no zone.
        const QString line = lan::Scheduler::stamped(QDateTime(QDate(2026, 12, 9), QTime(0, 5)), "Koniec");
        QTEST(line, "stamp");
        QVERIFY2(!line.contains(QRegularExpression("UTC|GMT|AM|PM|Dec")), qPrintable(line));
    }

    // The screen, the report, its CSV and the settings file write a number alike: the same
    // value must not read "0" in one and "-0" in another.
    void generalNumbersAgreeEverywhere_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative zero has no sign") << -0.0 << "0";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("decimal mark") << -2.5 << "-2,5";
        QTest::newRow("15 significant digits") << 1.0 / 3 << "0,333333333333333";
        // The value is exactly halfway between two 15-digit texts.
        QTest::newRow("an exact tie rounds to even") << 33110032036284.25 << "33110032036284,2";
        QTest::newRow("large in exponent form") << 1.5e20 << "1,5e+20";
        QTest::newRow("small in exponent form") << -1e-7 << "-1e-07";
        QTest::newRow("not a number") << std::nan("") << "nan";
        QTest::newRow("negative infinity") << -HUGE_VAL << "-inf";
    }
    void generalNumbersAgreeEverywhere()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Formats::formatGeneral(value, QLatin1Char(',')), text);
        QCOMPARE(ReportText::general(value, QLatin1Char(',')), text);
        char bytes[ReportText::kGeneralMax];
        QCOMPARE(QString::fromLatin1(bytes, ReportText::appendGeneral(value, ',', bytes)), text);
    }
};

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
