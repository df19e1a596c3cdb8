// The LAN download window and the channel-names window against "kelvara-sim serve".
#include "core/app/appcontext.h"
#include "core/app/settingskeys.h"
#include "core/app/startup.h"
#include "core/app/tinifileplus.h"
#include "core/db/database.h"
#include "core/lan/connectionconfigs.h"
#include "core/logfile/loggerfilegenerator.h"
#include "support/loggersimprocess.h"
#include "support/testenv.h"
#include "support/teststartup.h"
#include "ui/tflan.h"
#include "ui/tfnamesfromdevice.h"
#include "ui/tfnewpoint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

lan::ProtocolTimings quick()
{
    lan::ProtocolTimings t;
    t.replyMs = 400;
    t.deleteReplyMs = 800;
    t.watchdogTickMs = 20;
    t.settleMs = 50;
    t.passwordDelayMs = 10;
    t.tcpWaitMs = 400;
    return t;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestLanWindow : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    Database m_db;
    QString m_archive;

    AppContext &ctx() { return AppContext::instance(); }
    app::JobContext context(bool withDb = true)
    {
        return app::JobContext{ctx().folders, ctx().config.get(), withDb ? &m_db : nullptr};
    }
    QString data(const QString &name) { return ctx().folders.dataFolder + name; }

    // A window whose messages are collected instead of shown.
    std::unique_ptr<TfLAN> window(QStringList &messages, bool withDb = true)
    {
        auto w = std::make_unique<TfLAN>(context(withDb));
        w->engine().setTimings(quick());
        w->inform = [&messages](const QString &t) { messages << t; };
        w->connection()->inform = w->inform;
        return w;
    }
    void list(TfLAN &w, LoggerSimProcess &sim)
    {
        w.connection()->address()->setEditText("127.0.0.1");
        w.connection()->port()->setEditText(sim.portText());
        w.BtnListClick();
        QTRY_VERIFY_WITH_TIMEOUT(w.findChild<QPushButton *>("BtnList")->isEnabled(), 10000);
    }
    QStringList column(TfLAN &w, int c)
    {
        QStringList out;
        for (int r = 0; r < w.grid()->rowCount(); ++r)
            out << (w.grid()->item(r, c) ? w.grid()->item(r, c)->text() : QString());
        return out;
    }
    void copy(TfLAN &w)
    {
        QSignalSpy ended(&w, &TfLAN::copyEnded);
        w.BtnCopyClick();
        QVERIFY(ended.count() == 1 || ended.wait(30000));
    }
    // Files of distinct sizes for a per-file logger.
    QString sizedFiles()
    {
        const QString folder = m_dir.filePath("sized");
        QDir().mkpath(folder);
        const int records[] = {30, 5, 60};
        for (int i = 0; i < 3; ++i) {
            LoggerFileGenerator::Options o;
            o.records = records[i];
            o.id = 3001 + i;
            LoggerFileGenerator(o).writeFile(folder + QStringLiteral("/F%1.csv").arg(i + 1));
        }
        return folder;
    }

private Q_SLOTS:
    void initTestCase()
    {
        Startup::run(TestEnv::startupIn(m_dir.filePath("data")));
        ctx().config->writeInteger(Keys::LanLocalPort, 0);
        m_archive = m_dir.filePath("archive");
        QDir().mkpath(m_archive);
        ctx().config->writeString(Keys::csvfolder, m_archive);
        QVERIFY(m_db.OpenBase(m_dir.filePath("db.sqlite")));
    }

    void init()
    {
        for (const char *f : {"cfglan.ini", "ip.txt", "udp.txt", "timetable.ini"})
            QFile::remove(data(QString::fromLatin1(f)));
        QDir(m_archive).removeRecursively();
        QDir().mkpath(m_archive);
        ctx().config->writeString(Keys::cfgLan, QString());
        ctx().config->writeString(Keys::LanIP, "10.9.9.9");
        ctx().config->writeString(Keys::LanUDP, "4000");
        ctx().config->writeBool(Keys::msgClean, true);
    }

    void configurationsOnOpening_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("saveEnabled");
        QTest::newRow("stored configuration") << "Hala" << "Hala" << "10.0.0.5" << "81" << true;
        QTest::newRow("configuration without keys") << "pusta" << "Pusta" << "192.168.0.1" << "80" << true;
        QTest::newRow("configuration gone") << "Magazyn" << "" << "10.9.9.9" << "4000" << false;
    }
    void configurationsOnOpening()
    {
        QFETCH(QString, selected);
        QFETCH(QString, shown);
        QFETCH(QString, ip);
        QFETCH(QString, port);
        QFETCH(bool, saveEnabled);
        QFile f(data("cfglan.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Hala]\r\nIP=10.0.0.5\r\nPort=81\r\n[Pusta]\r\n");
        f.close();
        ctx().config->writeString(Keys::cfgLan, selected);
        QStringList messages;
        auto w = window(messages);
        ConnectionBox *box = w->connection();
        QCOMPARE(box->configs()->currentText(), shown);
        QCOMPARE(box->address()->currentText(), ip);
        QCOMPARE(box->port()->currentText(), port);
        QCOMPARE(box->saveButton()->isEnabled(), saveEnabled);
    }

    void configurationsSaveAsAndRemove()
    {
        QStringList messages;
        auto w = window(messages);
        ConnectionBox *box = w->connection();
        QStringList names{"Hala", "Hala"};
        box->askName = [&names] { return names.takeFirst(); };

        box->address()->setEditText(QString());
        box->saveAs();
        QCOMPARE(messages, QStringList{"Adres oraz port nie mogą być puste."});
        QVERIFY(!QFile::exists(data("cfglan.ini")));

        box->address()->setEditText("10.0.0.5");
        box->port()->setEditText("81");
        box->saveAs();
        box->address()->setEditText("10.0.0.6");
        box->saveAs(); // the same name again: a second item, the section overwritten
        QCOMPARE(box->configs()->count(), 2);
        QVERIFY(box->saveButton()->isEnabled());
        lan::ConnectionConfigs stored(ctx().folders.dataFolder);
        QCOMPARE(stored.names(), QStringList{"Hala"});
        QCOMPARE(stored.read("Hala").ip, QString("10.0.0.6"));

        // The last stored configuration removed: nothing selected, the fields kept.
        box->configs()->removeItem(1);
        box->removeSelected();
        QCOMPARE(box->configs()->count(), 0);
        QCOMPARE(box->configs()->currentText(), QString());
        QCOMPARE(box->address()->currentText(), QString("10.0.0.6"));
        QCOMPARE(stored.names(), QStringList{});
    }

    void historiesKeepTypedEntriesOnly()
    {
        QFile f(data("ip.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("10.1.1.1\r\n10.1.1.2\r\n");
        f.close();
        QStringList messages;
        auto w = window(messages);
        ConnectionBox *box = w->connection();
        QCOMPARE(box->address()->count(), 2);

        // Picked from the list: never added (the port field was typed).
        box->address()->setCurrentIndex(1);
        emit box->address()->activated(1);
        box->port()->lineEdit()->clear();
        QTest::keyClicks(box->port()->lineEdit(), "8080");
        box->rememberTyped();
        QCOMPARE(readAll(data("ip.txt")), QByteArray("10.1.1.1\r\n10.1.1.2\r\n"));
        QCOMPARE(readAll(data("udp.txt")), QByteArray("8080\r\n"));

        // Typed: added once, also when typed again.
        box->address()->lineEdit()->clear();
        QTest::keyClicks(box->address()->lineEdit(), "10.1.1.3");
        box->rememberTyped();
        box->address()->lineEdit()->clear();
        QTest::keyClicks(box->address()->lineEdit(), "10.1.1.1");
        box->rememberTyped();
        QCOMPARE(readAll(data("ip.txt")), QByteArray("10.1.1.1\r\n10.1.1.2\r\n10.1.1.3\r\n"));
    }

    void listRemembersTargetAndFamily()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "2", "--records", "5", "--family", "perfile", "--password", "off"}));
        QStringList messages;
        auto w = window(messages);
        list(*w, sim);
        QCOMPARE(w->grid()->rowCount(), 2);
        QVERIFY(!w->grid()->isColumnHidden(0));
        QCOMPARE(ctx().config->readString(Keys::LanIP, QString()), QString("127.0.0.1"));
        QCOMPARE(ctx().config->readString(Keys::LanUDP, QString()), sim.portText());
        QCOMPARE(int(ctx().deviceTransport), int(DeviceTransport::Tcp));
        QVERIFY(w->findChild<QLabel *>("lblFileSize")->text().startsWith("Ilość plików: 2   Całkowity rozmiar plików: "));
        QVERIFY(messages.isEmpty());
    }

    void bulkCopy_data()
    {
        QTest::addColumn<bool>("import");
        QTest::newRow("import off") << false;
        QTest::newRow("import on") << true;
    }
    void bulkCopy()
    {
        QFETCH(bool, import);
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "3", "--records", "20", "--id", import ? "5001" : "6001"}));
        QStringList messages;
        auto w = window(messages);
        w->findChild<QCheckBox *>("ChBxImport1")->setChecked(import);
        list(*w, sim);
        QCOMPARE(w->grid()->rowCount(), 3);
        const QStringList names = column(*w, 1);

        // The overall counter, as it changes.
        QStringList counters;
        auto *label = w->findChild<QLabel *>("LblAll2");
        const auto note = [&] {
            if (!label->text().isEmpty() && (counters.isEmpty() || counters.last() != label->text()))
                counters << label->text();
        };
        connect(w->findChild<QProgressBar *>("progAll"), &QProgressBar::valueChanged, this, note);
        connect(w->findChild<QProgressBar *>("progFile"), &QProgressBar::valueChanged, this, note);
        // Every registration dialog accepted with its proposals (each new one may sit where
        // the last one was, so every modal widget seen is answered).
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [] {
            if (auto *dlg = qobject_cast<TfNewPoint *>(QApplication::activeModalWidget()))
                dlg->accept();
        });
        answer.start(15);
        copy(*w);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
        for (const QString &n : names)
            QVERIFY2(QFile::exists(m_archive + "/" + n), qPrintable(n));
        QVERIFY(!w->findChild<QWidget *>("PanelCopy")->isVisible());
        QVERIFY(w->findChild<QPushButton *>("BtnTime")->isEnabled());
        if (import) {
            QCOMPARE(column(*w, 4), (QStringList{"20", "20", "20"}));
            QCOMPARE(column(*w, 5), (QStringList{"0", "0", "0"}));
            QCOMPARE(counters, (QStringList{"Operacja: 1/6", "Operacja: 2/6", "Operacja: 3/6", "Operacja: 4/6",
                                            "Operacja: 5/6", "Operacja: 6/6"}));
        } else {
            QCOMPARE(column(*w, 4), (QStringList{"", "", ""}));
            QCOMPARE(column(*w, 5), (QStringList{"", "", ""}));
            QCOMPARE(counters, (QStringList{"Operacja: 1/3", "Operacja: 2/3", "Operacja: 3/3"}));
        }
    }

    void perFileCopyOfTickedRowsAfterSortingBySize()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--folder", sizedFiles(), "--family", "perfile", "--password", "off"}));
        QStringList messages;
        auto w = window(messages, false);
        list(*w, sim);
        QCOMPARE(column(*w, 1), (QStringList{"F1.csv", "F2.csv", "F3.csv"}));
        w->grid()->horizontalHeader()->sectionClicked(2);
        QCOMPARE(column(*w, 1), (QStringList{"F2.csv", "F1.csv", "F3.csv"}));

        w->BtnCopyClick(); // nothing ticked
        QCOMPARE(messages, QStringList{"Nie został wybrany żaden plik do importu"});
        messages.clear();

        w->grid()->item(0, 0)->setCheckState(Qt::Checked);
        w->grid()->item(2, 0)->setCheckState(Qt::Checked);
        QStringList shownNames;
        auto *label = w->findChild<QLabel *>("LblFile");
        connect(w->findChild<QProgressBar *>("progFile"), &QProgressBar::valueChanged, this, [&] {
            if (!label->text().isEmpty() && !shownNames.contains(label->text()))
                shownNames << label->text();
        });
        copy(*w);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
        QStringList copies;
        for (const QString &c : sim.commands())
            if (c.startsWith("CopyFil"))
                copies << c;
        QCOMPARE(copies, (QStringList{"CopyFilF2.csv", "CopyFilF3.csv"}));
        QCOMPARE(shownNames, (QStringList{"Kopiowanie F2.csv", "Kopiowanie F3.csv"}));
        QCOMPARE(QDir(m_archive).entryList(QDir::Files), (QStringList{"F2.csv", "F3.csv"}));
        QVERIFY(!column(*w, 3).at(0).isEmpty());
        QVERIFY(column(*w, 3).at(1).isEmpty());
    }

    void deleteAsksForUncopiedFilesThenListsAgain()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--folder", sizedFiles(), "--family", "perfile", "--password", "off"}));
        QStringList messages;
        auto w = window(messages, false);
        QStringList questions;
        bool answer = false;
        w->confirm = [&](const QString &q) {
            questions << q;
            return answer;
        };
        list(*w, sim);
        w->grid()->item(0, 0)->setCheckState(Qt::Checked);
        copy(*w);
        // F1 was copied intact, F2 never: deleting both would lose F2's measurements.
        w->grid()->item(1, 0)->setCheckState(Qt::Checked);
        w->BtnDeleteClick();
        QCOMPARE(questions.size(), 1);
        QVERIFY(questions.first().contains(": 1."));
        QVERIFY(!sim.commands().join(',').contains("Del"));

        // Only the copied file: no question; the window lists the logger again by itself.
        w->grid()->item(1, 0)->setCheckState(Qt::Unchecked);
        const int lists = sim.count("ListFil");
        w->BtnDeleteClick();
        QCOMPARE(questions.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(sim.count("ListFil") == lists + 1, 10000);
        QVERIFY(sim.commands().join(',').contains("F1.csv"));
        QTRY_VERIFY(w->findChild<QPushButton *>("BtnList")->isEnabled());
    }

    void checkLogOfEachFileHoldsTheImportersLinesOfEveryFileSoFar()
    {
        const QString folder = m_dir.filePath("checklog");
        QDir().mkpath(folder);
        for (int i = 0; i < 2; ++i) {
            LoggerFileGenerator::Options o;
            o.records = 10;
            o.id = 7001 + i;
            if (i == 0)
                o.malformedAt = {4};
            LoggerFileGenerator(o).writeFile(folder + QStringLiteral("/L%1.csv").arg(i + 1));
        }
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--folder", folder}));
        ctx().config->writeBool(Keys::SaveLog, true);
        ctx().config->writeBool(Keys::CRCCheck, true);
        ctx().config->writeBool(Keys::ShowLog, false);
        QStringList messages;
        auto w = window(messages);
        w->findChild<QCheckBox *>("ChBxImport1")->setChecked(true);
        list(*w, sim);
        QStringList boxes;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            if (auto *dlg = qobject_cast<TfNewPoint *>(QApplication::activeModalWidget())) {
                dlg->fillUDPChannelNames({"T", "*C", "H", "%", "Logger"});
                dlg->accept();
            } else if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                boxes << box->text();
                box->accept();
            }
        });
        answer.start(15);
        copy(*w);
        ctx().config->writeBool(Keys::SaveLog, false);
        ctx().config->writeBool(Keys::CRCCheck, false);

        const QString dbFolder = ctx().folders.databaseFolder(*ctx().config);
        const QString first = QString::fromUtf8(readAll(dbFolder + "crc_raport-L1.csv.txt"));
        const QString second = QString::fromUtf8(readAll(dbFolder + "crc_raport-L2.csv.txt"));
        QVERIFY2(first.startsWith("Wygenerowano: "), qPrintable(first));
        QCOMPARE(first.count("Raport sprawdzenia pliku"), 1);
        QCOMPARE(second.count("Raport sprawdzenia pliku"), 2);
        // The importer's own finding about the first file, not only its result.
        QVERIFY2(first.contains("Nieprawidłowy format"), qPrintable(first));
        QVERIFY(second.startsWith(first));
    }

    void copyDisplayFollowsAtAPaceNotPerDatagram()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "1", "--records", "20000", "--chunk", "500"}));
        QStringList messages;
        auto w = window(messages, false);
        list(*w, sim);
        int datagrams = 0, cellChanges = 0;
        connect(&w->engine(), &lan::ProtocolEngine::dataReceived, this, [&] { ++datagrams; });
        connect(w->grid(), &QTableWidget::itemChanged, this, [&](QTableWidgetItem *item) {
            if (item->column() == 3)
                ++cellChanges;
        });
        copy(*w);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
        QVERIFY(datagrams > 500);
        QVERIFY2(cellChanges >= 2 && cellChanges * 4 < datagrams,
                 qPrintable(QStringLiteral("%1 cell changes for %2 datagrams").arg(cellChanges).arg(datagrams)));
        // The finished file's own size is shown whatever the pace.
        QVERIFY(!column(*w, 3).at(0).isEmpty());
    }

    void countLabelIsClearedWhenTheWindowComesToTheFront()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "2", "--records", "5"}));
        QStringList messages;
        auto w = window(messages);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        list(*w, sim);
        auto *count = w->findChild<QLabel *>("lblFileSize");
        QVERIFY(count->text().startsWith("Ilość plików: 2"));
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!count->text().isEmpty());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTRY_VERIFY(count->text().isEmpty());
    }

    void nofilesEmptiesTheGrid()
    {
        LoggerSimProcess full, empty;
        QVERIFY(full.start({"--generate", "2", "--records", "5"}));
        QVERIFY(empty.start({}));
        QStringList messages;
        auto w = window(messages);
        list(*w, full);
        QCOMPARE(w->grid()->rowCount(), 2);
        list(*w, empty);
        QTRY_COMPARE(w->grid()->rowCount(), 1);
        QCOMPARE(column(*w, 1), QStringList{""});
        QVERIFY(!w->findChild<QPushButton *>("BtnCopy")->isEnabled());
    }

    void scheduleAnsweredNoWithDontAskAgain()
    {
        QStringList messages;
        auto w = window(messages);
        w->connection()->address()->setEditText("10.0.0.8");
        ctx().deviceTransport = DeviceTransport::Tcp;
        int asked = 0;
        w->confirmSchedule = [&](bool &dontAsk) {
            ++asked;
            dontAsk = true;
            return false;
        };
        w->BtnTimeClick();
        QCOMPARE(asked, 1);
        QVERIFY(!QFile::exists(data("timetable.ini")) || readAll(data("timetable.ini")).isEmpty());
        QCOMPARE(ctx().config->readBool(Keys::msgClean, true), false);

        w->BtnTimeClick(); // not asked again: the entry is written
        QCOMPARE(asked, 1);
        TinifilePlus timetable(data("timetable.ini"));
        QCOMPARE(timetable.readString("", "IP", "-"), QString("10.0.0.8"));
        QCOMPARE(timetable.readString("", "ct", "-"), QString("TCP"));
    }

    void namesIntoNewDeviceDialog_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("udp") << false;
        QTest::newRow("tcp") << true;
    }
    void namesIntoNewDeviceDialog()
    {
        QFETCH(bool, tcp);
        const QString names = m_dir.filePath("names.txt");
        QFile f(names);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Hala\r\n*C\r\nMagazyn\r\n%RH\r\nLogger-7\r\n");
        f.close();
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "1", "--records", "5", "--names-file", names}));
        QStringList messages;
        auto w = window(messages);
        list(*w, sim);
        TfNewPoint dlg("TQ152", 1, 2, TestEnv::binDir() + "devices.xml");
        w->requestNames(&dlg, tcp);
        QTRY_COMPARE_WITH_TIMEOUT(dlg.deviceNameEdit()->text(), QString("Logger-7"), 10000);
        QCOMPARE(dlg.rows().at(0).name, QString("Hala"));
        QCOMPARE(dlg.rows().at(0).unit, QString("°C"));
        QCOMPARE(dlg.rows().at(1).name, QString("Magazyn"));
        QCOMPARE(tcp ? sim.tcpRequests().size() : sim.count("NamesRd"), 1);
    }

    void namesWindow_data()
    {
        QTest::addColumn<QStringList>("simOptions");
        QTest::addColumn<int>("transport");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("firstName");
        QTest::newRow("udp reply, bytes above 0x7F") << QStringList{} << int(DeviceTransport::Udp) << true
                                                     << QString("Temp\u00B0");
        QTest::newRow("tcp reply") << QStringList{} << int(DeviceTransport::Tcp) << true << QString("Temp\u00B0");
        QTest::newRow("no reply") << QStringList{"--silent"} << int(DeviceTransport::Udp) << false << QString("a");
    }
    void namesWindow()
    {
        QFETCH(QStringList, simOptions);
        QFETCH(int, transport);
        QFETCH(bool, closes);
        QFETCH(QString, firstName);
        const QString names = m_dir.filePath("names8.txt");
        QFile f(names);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Temp\xb0\r\n*C\r\nB\r\n%RH\r\nC\r\nV\r\nDevice\r\n");
        f.close();
        LoggerSimProcess sim;
        QVERIFY(sim.start(simOptions + QStringList{"--names-file", names}));
        ctx().deviceTransport = DeviceTransport(transport);
        ChannelGridRows rows{{"1", "a", "x"}, {"2", "b", "y"}, {"3", "c", "z"}};
        TfNamesFromDevice w(context(), rows);
        w.engine().setTimings(quick());
        QStringList messages;
        w.inform = [&messages](const QString &t) { messages << t; };
        w.connection()->address()->setEditText("127.0.0.1");
        w.connection()->port()->setEditText(sim.portText());
        w.show();
        w.BtnListClick();
        if (closes) {
            QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 10000);
            QVERIFY(w.filled());
            QCOMPARE(rows.at(0).name, firstName);
            QCOMPARE(rows.at(0).unit, QString("°C"));
            QCOMPARE(rows.at(2).name, QString("C"));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!messages.isEmpty(), 10000);
            QCOMPARE(messages.first(), lan::ProtocolEngine::noReplyText());
            QVERIFY(w.isVisible());
            QVERIFY(w.findChild<QPushButton *>("BtnList")->isEnabled());
            QCOMPARE(rows.at(0).name, firstName);
        }
        // Histories are only read here.
        QVERIFY(!QFile::exists(data("ip.txt")));
    }

    void sizeComparison_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");
        QTest::newRow("kB below MB") << "900,0 kB" << "1,0 MB" << -1;
        QTest::newRow("MB above kB") << "2,0 MB" << "1024,0 kB" << 1;
        QTest::newRow("equal") << "1,5 kB" << "1,5 kB" << 0;
        QTest::newRow("empty equals") << "" << "1,0 MB" << 0;
        QTest::newRow("unparsable equals") << "abc" << "1,0 kB" << 0;
    }
    void sizeComparison()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        QCOMPARE(TfLAN::compareSizes(a, b), expected);
    }
};

QTEST_MAIN(TestLanWindow)
#include "tst_lanwindow.moc"
