// The schedule window and the download window: what they store, what they show, when they close.
#include "core/app/settingskeys.h"
#include "core/app/tinifileplus.h"
#include "core/db/database.h"
#include "core/db/sqlconnection.h"
#include "support/loggersimprocess.h"
#include "ui/tfdownload.h"
#include "ui/tftimetable.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

class TestScheduleUi : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Raised by every dataFolder() call, so tests and data rows sharing the one temporary
    // directory never see each other's files.
    int caseNo = 0;

    QString dataFolder(const QByteArray &timetable, const QByteArray &cfglan, const QByteArray &config = {})
    {
        const QString data = dir.filePath(QStringLiteral("case%1/").arg(++caseNo));
        QDir().mkpath(data + "storage");
        for (const auto &[name, text] :
             {std::pair{"timetable.ini", timetable}, {"cfglan.ini", cfglan}, {"Kelvara.ini", config}}) {
            QFile f(data + name);
            if (!f.open(QIODevice::WriteOnly))
                qFatal("cannot write %s", name);
            f.write(text);
        }
        return data;
    }

    // Short waits let a silent logger be given up on within the 20 second test limits. The
    // interval is an hour, so a second pass cannot begin while a test is still counting the first.
    static lan::SchedulerSettings fast(const QString &data)
    {
        lan::SchedulerSettings s;
        s.storageFolder = data + "storage";
        // Port 0 leaves the choice to the system, so a run does not collide with a port already in
        // use.
        s.localPort = 0;
        s.timings = lan::ProtocolTimings::forReplyMs(300);
        s.taskGapMs = 10;
        s.intervalMs = 3600000;
        return s;
    }

private Q_SLOTS:
    void timetableShowsTicksAndStoresThem()
    {
        const QString data = dataFolder("[a]\nIP=1.2.3.4\nct=UDP\n[b]\nIP=5.6.7.8\n",
                                        "[a]\nIP=10.0.0.1\nPort=81\nState=1\n[b]\nIP=10.0.0.2\nPort=82\n",
                                        "[Konfiguracja]\npobieranie=4\n");
        TinifilePlus config(data + "Kelvara.ini");
        {
            TfTimetable w(data, config);
            w.show();
            QTableWidget *g = w.grid();
            QCOMPARE(g->rowCount(), 2);
            // Address and port come from the connection configuration, not from the task list.
            QCOMPARE(g->item(0, 0)->text(), QStringLiteral("1"));
            QCOMPARE(g->item(0, 2)->text(), QStringLiteral("10.0.0.1"));
            QCOMPARE(g->item(1, 3)->text(), QStringLiteral("82"));
            // Every column says what it holds, the tick's too.
            for (int c = 0; c < g->columnCount(); ++c)
                QVERIFY2(!g->horizontalHeaderItem(c)->text().isEmpty(), qPrintable(QString::number(c)));
            QCOMPARE(g->item(0, 4)->checkState(), Qt::Checked);
            QCOMPARE(g->item(1, 4)->checkState(), Qt::Unchecked);
            QCOMPARE(w.intervalBox()->currentIndex(), 4);

            g->item(1, 4)->setCheckState(Qt::Checked);
            QCOMPARE(TinifilePlus(data + "cfglan.ini").readBool("b", "State", false), true);

            w.removeRow(0);
            QCOMPARE(g->rowCount(), 1);
            QCOMPARE(TinifilePlus(data + "timetable.ini").readSections(), QStringList{"b"});
            QCOMPARE(TinifilePlus(data + "cfglan.ini").readBool("a", "State", false), true);

            w.intervalBox()->setCurrentIndex(0);
            w.close(); // the close box does not store the interval
            QCOMPARE(config.readInteger(Keys::pobieranie, -1), 4);
        }
        TfTimetable w(data, config);
        w.show();
        w.intervalBox()->setCurrentIndex(1);
        w.findChild<QPushButton *>("BtnOk")->click();
        QCOMPARE(config.readInteger(Keys::pobieranie, -1), 1);
        QVERIFY(!w.isVisible());
    }

    void deviceTreeAddsTheDeviceAfterTheWarning_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("ct"); // "-": no task written
        QTest::newRow("per-file family") << "TQ450" << true << "TCP";
        QTest::newRow("bulk family") << "TQ510" << true << "UDP";
        QTest::newRow("no network family described") << "TQ152" << true << "";
        QTest::newRow("answered no") << "TQ450" << false << "-";
    }
    void deviceTreeAddsTheDeviceAfterTheWarning()
    {
        QFETCH(QString, type);
        QFETCH(bool, yes);
        QFETCH(QString, ct);
        const QString data = dataFolder("", "[Hala]\nIP=10.0.0.7\nPort=81\n", "[Konfiguracja]\nmsgClean=1\n");
        TinifilePlus config(data + "Kelvara.ini");
        Database db;
        QVERIFY(db.OpenBase(data + "db.sqlite"));
        db::Statement insert(db.connection(),
                             "INSERT INTO devices (deviceID, type, name) VALUES (4501, :type, 'Hala')");
        insert.bind(":type", type.toStdString());
        insert.exec();
        app::JobContext context;
        context.folders.dataFolder = data;
        context.folders.programFolder = context.folders.productFolder = TestEnv::binDir();
        context.config = &config;
        context.db = &db;

        int asked = 0;
        QStringList told;
        const auto ask = [&](bool &dontAskAgain) {
            ++asked;
            dontAskAgain = true;
            return yes;
        };
        ScheduleCommands::addDevice(nullptr, context, 4501, ask, [&](const QString &t) { told << t; });
        QCOMPARE(asked, 1);
        QCOMPARE(config.readBool(Keys::msgClean, true), false);
        const TinifilePlus timetable(data + "timetable.ini");
        if (ct == "-") {
            QCOMPARE(timetable.readSections(), QStringList());
            QVERIFY(told.isEmpty());
            return;
        }
        QCOMPARE(timetable.readString("Hala", "IP", "?"), QString("10.0.0.7"));
        QCOMPARE(timetable.readString("Hala", "ct", ""), ct);
        QCOMPARE(told, QStringList{"Dodano do harmonogramu pobierania: Hala"});
        // Not asked again.
        ScheduleCommands::addDevice(nullptr, context, 4501, ask, [&](const QString &t) { told << t; });
        QCOMPARE(asked, 1);
    }

    void downloadWindowLogsAPassAndStopsWhenIdle()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "1", "--records", "3"}));
        const QString data =
            dataFolder("[a]\nIP=127.0.0.1\nct=UDP\n", "[a]\nState=1\nPort=" + sim.portText().toUtf8() + "\n");
        Database db;
        QVERIFY(db.OpenBase(data + "db.sqlite"));
        app::JobContext context;
        context.folders.dataFolder = data;
        context.db = &db;
        context.folders.programFolder = context.folders.productFolder = TestEnv::binDir();
        TfDownload w(context, fast(data));
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.scheduler().passes() == 1 && !w.scheduler().passRunning(), 20000);
        const QStringList lines = w.log()->toPlainText().split('\n');
        // Every line is stamped; the texts follow in the order of the conversation.
        QVERIFY2(lines.first().endsWith(" Start pobierania 127.0.0.1:" + sim.portText()), qPrintable(lines.first()));
        // The window never registers a logger: the unknown one's file is not imported, and the
        // log says so; whole in the storage folder, it is deleted on the logger all the same.
        QVERIFY2(lines.filter(" Wczytywanie plików do bazy").size() == 1, qPrintable(lines.join("\n")));
        QVERIFY2(lines.filter("nie jest zarejestrowane").size() == 1, qPrintable(lines.join("\n")));
        QVERIFY2(lines.filter(" Plik nie został zaimportowany: ").size() == 1, qPrintable(lines.join("\n")));
        QVERIFY(lines.filter(" Koniec pobierania plików").size() == 1);
        QVERIFY(lines.filter(QRegularExpression(" Plik \\d")).isEmpty()); // the end of the copy replaced its progress
        QCOMPARE(sim.count("DeleteF"), 1);
        QCOMPARE(QDir(data + "storage").entryList(QDir::Files).size(), 1);

        const int commands = int(sim.commands().size());
        w.stopButton()->click();
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(sim.commands().mid(commands).filter("ListFil"), QStringList()); // no further pass
    }

    // A line longer than the log is wide (a file's path in a message) wraps at the window's
    // edge: none of it is cut off and no sideways scrolling is needed.
    void downloadLogWrapsLongLines()
    {
        const QString data = dataFolder("", "");
        app::JobContext context;
        context.folders.dataFolder = data;
        TfDownload w(context, fast(data));
        w.showMessage = [](const QString &) {};
        w.resize(640, 420);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString line = QStringLiteral("2026-12-01 10:00:00 Plik nie został zaimportowany: ") + data
                             + QStringLiteral("storage/") + QString(120, QLatin1Char('x'))
                             + QStringLiteral(".csv koniec");
        w.log()->appendPlainText(line);
        const QTextBlock last = w.log()->document()->lastBlock();
        QCOMPARE(last.text(), line);
        QVERIFY(last.layout()->lineCount() > 1);
        QVERIFY(last.layout()->boundingRect().width() <= w.log()->viewport()->width());
    }

    void downloadWindowClosesWhenALoggerFallsSilent()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--silent"}));
        const QString data = dataFolder("[a]\nIP=127.0.0.1\n", "[a]\nState=1\nPort=" + sim.portText().toUtf8() + "\n");
        app::JobContext context;
        context.folders.dataFolder = data;
        TfDownload w(context, fast(data));
        w.show();
        // Nobody clicks here: the window has to close by itself once the logger stays silent.
        QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 20000);
        // The listing is requested twice, so one unanswered request is repeated before the task is
        // given up.
        QCOMPARE(sim.count("ListFil"), 2);
        // Closing only hides the window, which lives on the stack, so its log can still be read.
        const QString log = w.log()->toPlainText();
        QVERIFY(log.contains(" Brak odpowiedzi urządzenia\n"));
        QVERIFY(log.endsWith(" Tryb pobierania cyklicznego zakończony: urządzenie nie odpowiada"));
    }

    void stopDuringAConversationSendsCloseSk()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "1", "--endless", "copy"}));
        const QString data =
            dataFolder("[a]\nIP=127.0.0.1\nct=UDP\n", "[a]\nState=1\nPort=" + sim.portText().toUtf8() + "\n");
        app::JobContext context;
        context.folders.dataFolder = data;
        TfDownload w(context, fast(data));
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.scheduler().conversationRunning() && sim.count("CopyFil") == 1, 20000);
        w.stopButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 20000);
        QVERIFY(sim.commands().contains("CloseSk"));
        QCOMPARE(sim.count("DeleteF"), 0);
    }
};

// Creates a QApplication, which the widgets need.
QTEST_MAIN(TestScheduleUi)
#include "tst_scheduleui.moc"
