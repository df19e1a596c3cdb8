// kelvara-cli report writing the chart as PNG and WMF and the whole report as PDF, headless.
#include "support/pdfreader.h"
#include "support/programrun.h"
#include "support/reportdb.h"
#include "support/testenv.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestExportCli : public QObject
{
    Q_OBJECT
    QTemporaryDir m_data;
    ReportDb db;
    using Result = ProgramRun;
    Result cli(const QStringList &args)
    {
        return runProgram("kelvara-cli",
                          QStringList{"--data-dir", m_data.path(), "--lang", "pl", "report", "--db", db.db.path(),
                                      "--channels", "all", "--all", "--now", "2024-03-05 14:07:31"}
                              + args,
                          120000, [](QProcess &p) {
                              QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                              env.remove("QT_QPA_PLATFORM"); // the command chooses a platform without a display itself
                              p.setProcessEnvironment(env);
                          });
    }
    QString file(const QString &name) { return m_data.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QFile ini(m_data.filePath("Kelvara.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Wykres]\nUnit=°C\n");
        ini.close();
        db.device(1, "Hala");
        const qint64 a = db.channel(1, 1, "T1"), b = db.channel(1, 2, "T2", 0xFF0000);
        db.value(a, "2020-01-01 10:00:00", 20.5);
        db.value(a, "2020-01-01 10:30:00", 21.5);
        db.value(a, "2020-01-02 10:00:00", 25);
        db.value(b, "2020-01-01 10:00:00", 4);
    }

    void picturesAndPdfFromOneRun()
    {
        const Result r =
            cli({"--png", file("c.png"), "--wmf", file("c.wmf"), "--pdf", file("r.pdf"), "--size", "500x300"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(QImage(file("c.png")).size(), QSize(500, 300));
        QFile wmf(file("c.wmf"));
        QVERIFY(wmf.open(QIODevice::ReadOnly));
        QCOMPARE(wmf.read(4), QByteArray("\xD7\xCD\xC6\x9A", 4)); // the placeable metafile's key
        const PdfContent pdf = readPdf(file("r.pdf"));
        QVERIFY(pdf.ok);
        QCOMPARE(pdf.pages.size(), 4); // chart, statistics, two channel tables
        QVERIFY(pdf.pages[1].contains("Wielkość mierzona: °C\nPunkt pomiarowy: T1\nIlość pomiarów: 3\n"));
        // T1 is in °C: its mean kinetic temperature follows the statistics (no threshold is shown).
        QVERIFY2(pdf.pages[1].contains("Średnia temperatura kinetyczna (MKT): 22,54 °C"), qPrintable(pdf.pages[1]));
        QVERIFY2(pdf.pages[2].contains("1) 01.01.2020 10:00:00 20,5\n2) 01.01.2020 10:30:00 21,5\n"),
                 qPrintable(pdf.pages[2]));
        QVERIFY(pdf.pages[3].contains("Punkt pomiarowy: T2"));
        QVERIFY(pdf.pages[3].contains("Wydrukowano: 05.03.2024 14:07:31") && pdf.pages[3].contains("Strona 4"));
    }

    // The chart page of the PDF lays the chart out at --size when it is given: a square chart
    // stands in the middle of the landscape page, its texts scaled with it.
    void pdfChartPageFollowsTheSize()
    {
        QVERIFY(cli({"--pdf", file("page.pdf")}).code == 0);
        const Result r = cli({"--pdf", file("square.pdf"), "--size", "400x400"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const PdfContent page = readPdf(file("page.pdf")), square = readPdf(file("square.pdf"));
        QVERIFY(page.ok && square.ok);
        const QRectF wide = page.word(0, "rozpoczęcia").box, centred = square.word(0, "rozpoczęcia").box;
        QVERIFY(!wide.isEmpty() && !centred.isEmpty());
        // The line starts at the chart's left edge: the page's edge, or (842 - 422) / 2 points in
        // for 400 pixels scaled to the 422 points between the page's margins.
        QVERIFY2(wide.left() < 100, qPrintable(QString::number(wide.left())));
        QVERIFY2(centred.left() > 210 && centred.left() < 300, qPrintable(QString::number(centred.left())));
        QVERIFY(centred.height() > wide.height() * 1.2);
        QCOMPARE(square.pages.size(), page.pages.size());
    }

    void unusableChoicesRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("size without x") << QStringList{"--png", "x.png", "--size", "500"} << 2
                                        << "--size przyjmuje SZERxWYS";
        QTest::newRow("size too small") << QStringList{"--png", "x.png", "--size", "5x5"} << 2
                                        << "--size przyjmuje SZERxWYS";
        QTest::newRow("pdf onto the database") << QStringList{"--pdf", "<db>"} << 2 << "";
    }
    void unusableChoicesRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        args.replaceInStrings("<db>", db.db.path());
        const QByteArray before = [&] {
            QFile f(db.db.path());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        const Result r = cli(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QFile f(db.db.path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
};

QTEST_MAIN(TestExportCli)
#include "tst_export_cli.moc"
