// The per-area settings objects: what each reads from "Kelvara.ini", and what it gives when the
// file holds nothing.
#include "core/alarms/alarmmail.h"
#include "core/alarms/alarmsettings.h"
#include "core/app/appfolders.h"
#include "core/app/jobcontext.h"
#include "core/app/tinifileplus.h"
#include "core/lan/lansettings.h"
#include "core/lan/scheduler.h"
#include "core/logfile/importoptions.h"
#include "core/report/chartsettings.h"
#include "core/report/csvwriter.h"
#include "core/report/reportsettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Writes small ini texts to files, reads each one back through a settings object and compares the
// result, flattened to one string, with the expected text. The data rows name a probe. The test
// slot stores the row's ini text in its own file, opens it as a TinifilePlus and hands both to the
// probe function, which picks the owning object by that name. A new setting therefore needs a
// branch in the probe function and rows that use the same name and field order. Two further tests
// skip the table and check settings built without a configuration and the scaling of reply times.
class TestSettings : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Counts up across all data rows, since Qt Test runs them on one object. Each row thus gets
    // its own file name and can't read what an earlier row stored.
    int m_case = 0;

    // The archive path set here is what the storage folder falls back to when csvfolder isn't
    // stored, so the expected strings below repeat it literally. Change both together.
    static AppFolders folders()
    {
        AppFolders f;
        f.archiveFolder = QStringLiteral("/srv/product/LOG/archiwum");
        return f;
    }

    // One setting as text, read through the object that owns it.
    static QString probe(const QString &what, const TinifilePlus &ini)
    {
        // The context takes a non-const configuration pointer, hence the cast. It holds only the
        // address, so the ini object must outlive it, and the database is null because reading
        // settings needs none.
        const app::JobContext context{folders(), const_cast<TinifilePlus *>(&ini), nullptr};
        const auto yes = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
        // Fifteen significant digits keep large whole numbers in plain form. With the default of
        // six, 1800000 would come out as 1.8e+06 and the schedule rows would not match.
        const auto num = [](double d) { return QString::number(d, 'g', 15); };
        if (what == "lan port")
            return num(lan::LanSettings::fromConfig(&ini, folders()).localPort);
        if (what == "lan folder")
            return lan::LanSettings::fromConfig(&ini, folders()).storageFolder;
        if (what == "schedule") {
            const auto s = lan::SchedulerSettings::fromConfig(context);
            return QStringList{num(s.localPort), s.storageFolder, num(s.intervalMs), yes(s.runReport)}.join('|');
        }
        if (what == "import") {
            const ImportOptions o = ImportOptions::fromConfig(&ini);
            // The three flags are joined without a separator in the order CRC check, no import,
            // save log, so "110" means the first two are on.
            return yes(o.crcCheck) + yes(o.noImport) + yes(o.saveLog);
        }
        if (what == "chart") {
            const ChartSettings c = ChartSettings::load(ini);
            // The order of this list is the order of the fields in the expected strings. Inserting
            // a field in the middle shifts every chart row.
            return QStringList{num(c.lowerThreshold),
                               num(c.upperThreshold),
                               num(c.lowerThresholdColor),
                               num(c.upperThresholdColor),
                               num(c.ymanualMin),
                               num(c.ymanualMax),
                               num(c.offset),
                               num(c.drawEvery),
                               num(c.resizeLimit),
                               yes(c.showLegend),
                               num(c.pageCtrRaport)}
                .join('|');
        }
        if (what == "report") {
            // A fixed time is passed in so that loading doesn't depend on the clock. No date
            // appears in the joined text.
            const ReportSettings r = ReportSettings::load(ini, QDateTime(QDate(2024, 5, 6), QTime(7, 8)));
            return QStringList{num(r.rangeMode),       num(r.lastValue), num(r.lastUnit), num(r.aggregation),
                               num(r.aggregationTime), r.precision,      yes(r.tableAll), r.unit}
                .join('|');
        }
        if (what == "alarms") {
            const alarms::AlarmSettings a = alarms::AlarmSettings::fromConfig(&ini);
            const alarms::MailSettings m = alarms::MailSettings::fromConfig(const_cast<TinifilePlus &>(ini));
            return QStringList{num(a.silentPasses), num(a.staleMinutes), num(m.perHour), num(m.port)}.join('|');
        }
        if (what == "csv text delimiter")
            return CsvOptions::fromSettings(ini).textDelimiter;
        // Reads the keys straight from the ini object, with no settings object between, so the
        // defaults seen here come from the key definitions themselves.
        if (what == "lan window")
            return yes(ini.read(Keys::Import)) + yes(ini.read(Keys::ACK)) + yes(ini.read(Keys::msgClean));
        if (what == "language")
            return ini.read(Keys::Lang);
        // A mistyped probe name in a row ends here and fails the comparison with this text,
        // instead of passing unnoticed.
        return QStringLiteral("unknown probe");
    }

private Q_SLOTS:
    void settingsObjectsReadTheirKeys_data()
    {
        // Column types must match the streamed values exactly. Qt Test stores a plain string
        // literal as QString, so the ini texts are wrapped in QByteArray explicitly.
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("expected");

        // Nothing stored: the documented defaults.
        QTest::newRow("empty: local port 80") << QByteArray() << "lan port"
                                              << "80";
        QTest::newRow("empty: storage is the archive folder") << QByteArray() << "lan folder"
                                                              << "/srv/product/LOG/archiwum";
        QTest::newRow("empty: schedule every 30 minutes, no report") << QByteArray() << "schedule"
                                                                     << "80|/srv/product/LOG/archiwum|1800000|0";
        QTest::newRow("empty: import options off") << QByteArray() << "import"
                                                   << "000";
        QTest::newRow("empty: chart") << QByteArray() << "chart"
                                      << "0|100|255|255|0|100|0|1|0|0|0";
        QTest::newRow("empty: report") << QByteArray() << "report"
                                       << "2|1|2|0|0|1|0|";
        QTest::newRow("empty: text delimiter is a double quote") << QByteArray() << "csv text delimiter"
                                                                 << "\"";
        QTest::newRow("empty: import and warning on, ACK off") << QByteArray() << "lan window"
                                                               << "101";
        QTest::newRow("empty: English") << QByteArray() << "language"
                                        << "en";

        // Stored values, in either spelling of the section.
        QTest::newRow("stored local port") << QByteArray("[LAN]\nLocalPort=8080\n") << "lan port"
                                           << "8080";
        QTest::newRow("local port 0 lets the system choose") << QByteArray("[LAN]\nLocalPort=0\n") << "lan port"
                                                             << "0";
        // The port is held in 16 bits, where plain conversion would turn 70000 into 4464. The row
        // demands the default 80 instead.
        QTest::newRow("local port above 65535") << QByteArray("[LAN]\nLocalPort=70000\n") << "lan port"
                                                << "80";
        QTest::newRow("negative local port") << QByteArray("[LAN]\nLocalPort=-1\n") << "lan port"
                                             << "80";
        QTest::newRow("local port not a number") << QByteArray("[LAN]\nLocalPort=http\n") << "lan port"
                                                 << "80";
        QTest::newRow("stored storage folder") << QByteArray("[konfiguracja]\ncsvfolder=/mnt/loggers\n") << "lan folder"
                                               << "/mnt/loggers";
        // Both spellings of the section occur in one file and both must be read: csvfolder and
        // pobieranie come from the first, TimeRaport from the second. The stored 0 for pobieranie
        // gives 60000 ms, one minute.
        QTest::newRow("schedule shares the LAN settings")
            << QByteArray("[LAN]\nLocalPort=1080\n[Konfiguracja]\ncsvfolder=/mnt/l\npobieranie=0\n"
                          "[konfiguracja]\nTimeRaport=1\n")
            << "schedule"
            << "1080|/mnt/l|60000|1";
        // A stored number outside the list doesn't give the interval of an empty file: 9 yields
        // 200000 ms, not 1800000.
        QTest::newRow("interval outside the list") << QByteArray("[Konfiguracja]\npobieranie=9\n") << "schedule"
                                                   << "80|/srv/product/LOG/archiwum|200000|0";
        QTest::newRow("stored import options")
            << QByteArray("[konfiguracja]\nCRCCheck=1\nNoImport=1\nSaveLog=0\n") << "import"
            << "110";
        // The decimal comma in -5,5 is read as -5.5, while 37.25 uses a point. A stored Drawevery
        // of 0 comes back as 1, and the keys left out, such as the upper threshold colour, keep
        // their defaults.
        QTest::newRow("stored chart") << QByteArray(
            "[Wykres]\nalarmLo=-5,5\nalarmHi=37.25\nalarm1color=65280\nResizeLimit=2\nymanualMax=80\n"
            "Offset=10\n[konfiguracja]\nDrawevery=0\nShowLegend=1\nPageCtrRaport=2\n")
                                      << "chart"
                                      << "-5.5|37.25|65280|255|0|80|10|1|2|1|2";
        // Two values are corrected on reading: ReportLastValue 0 is raised to 1, and
        // ReportLastTime 7 becomes 2. The others come back as stored.
        QTest::newRow("stored report") << QByteArray(
            "[konfiguracja]\nReportTime=1\nReportLastValue=0\nReportLastTime=7\naggregation=3\n"
            "aggregationtime=2\nPrecision=3\nTableAll=1\n[Wykres]\nUnit=°C\n")
                                       << "report"
                                       << "1|1|2|3|2|3|1|°C";
        // Whole numbers outside their bounds: the nearer bound, or the default where any other
        // value means the default.
        QTest::newRow("report values above their bounds")
            << QByteArray("[konfiguracja]\nReportTime=3\nReportLastValue=101\nReportLastTime=4\n") << "report"
            << "2|100|2|0|0|1|0|";
        // ReportTime -1 gives the default 2, not the nearer bound, and so does ReportLastTime -1.
        // ReportLastValue -3 is raised to its lower bound 1.
        QTest::newRow("report values below their bounds")
            << QByteArray("[konfiguracja]\nReportTime=-1\nReportLastValue=-3\nReportLastTime=-1\n") << "report"
            << "2|1|2|0|0|1|0|";
        QTest::newRow("empty: alarms") << QByteArray() << "alarms"
                                       << "3|0|20|587";
        QTest::newRow("alarm values below their bounds")
            << QByteArray("[alarmy]\nSilentPasses=0\nStaleMinutes=-5\n[AlarmMail]\nPerHour=0\nPort=0\n") << "alarms"
            << "1|0|1|0"; // a port out of range is kept for the mail check to refuse
        // Each value but the port is one above its limit and drops to it; 525600 minutes are 365
        // days. Port 65536 stays as stored, so it must be held in more than 16 bits.
        QTest::newRow("alarm values above their bounds")
            << QByteArray("[alarmy]\nSilentPasses=1001\nStaleMinutes=525601\n[AlarmMail]\nPerHour=1001\nPort=65536\n")
            << "alarms"
            << "1000|525600|1000|65536";
        QTest::newRow("stored text delimiter")
            << QByteArray("[konfiguracja]\nTextDelimiter='\n") << "csv text delimiter"
            << "'";
        QTest::newRow("stored LAN window options")
            << QByteArray("[Konfiguracja]\nImport=0\nACK=1\nmsgClean=0\n") << "lan window"
            << "010";
        QTest::newRow("stored language") << QByteArray("[Konfiguracja]\nLang=pl\n") << "language"
                                         << "pl";
    }
    void settingsObjectsReadTheirKeys()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, what);
        QFETCH(QString, expected);
        const QString file = m_dir.filePath(QStringLiteral("case%1.ini").arg(++m_case));
        // For an empty text no file is created at all, so the "empty" rows test a missing file.
        // The inner scope closes the file, which flushes the text to disk before the configuration
        // reads it.
        if (!ini.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ini);
        }
        const TinifilePlus config(file);
        QCOMPARE(probe(what, config), expected);
    }

    void withoutConfigurationTheDefaultsHold()
    {
        // A null configuration is allowed here and must give the same port and folder as an empty
        // file.
        const lan::LanSettings s = lan::LanSettings::fromConfig(nullptr, folders());
        QCOMPARE(s.localPort, quint16(80));
        QCOMPARE(s.storageFolder, QString("/srv/product/LOG/archiwum"));
    }

    // A shortened reply time scales every wait, but a scheduled task keeps its bound as a whole.
    void replyTimeScalesTheWaitsAndKeepsTheTaskBound()
    {
        lan::SchedulerSettings s;
        QCOMPARE(s.limits.jobMs, qint64(1800000));
        // With a reply time of 300 ms the list wait becomes 1800, six times as long, and the
        // progress window 1200, four times. The job bound must still be the 1800000 checked before
        // the call.
        s.scaleToReplyMs(300);
        QCOMPARE(s.timings.replyMs, 300);
        QCOMPARE(s.timings.listMs, 1800);
        QCOMPARE(s.limits.progressWindowMs, 1200);
        QCOMPARE(s.limits.jobMs, qint64(1800000));
        lan::LanSettings l;
        l.scaleToReplyMs(300);
        // Plain LAN settings have a job bound of 0 after scaling, unlike the scheduler's, so the
        // half-hour bound belongs to scheduled tasks alone.
        QCOMPARE(l.limits.jobMs, qint64(0));
    }
};

// Runs the tests on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
