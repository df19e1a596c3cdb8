// The LAN download window and the channel-names window against "kelvara-sim serve".
#include "core/app/appcontext.h"
#include "core/app/settingskeys.h"
#include "core/app/startup.h"
#include "core/app/tinifileplus.h"
#include "core/db/database.h"
#include "core/db/sqlconnection.h"
#include "core/lan/connectionconfigs.h"
#include "core/lan/scheduletable.h"
#include "sim/support/loggerfilegenerator.h"
#include "support/dialoganswerer.h"
#include "support/fasttimings.h"
#include "support/loggersimprocess.h"
#include "support/testenv.h"
#include "support/teststartup.h"
#include "ui/lanfilemodel.h"
#include "ui/lanfileview.h"
#include "ui/tflan.h"
#include "ui/tfnamesfromdevice.h"
#include "ui/tfnewpoint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// A file that cannot be opened gives empty bytes, the same as an empty file, so a test that cares
// about the difference checks for the file itself. Line ends are left as stored, which lets tests
// compare CR LF exactly.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The tests drive real windows against simulator processes and read the result from widgets, the
// archive folder, the database and the simulator's record of commands. window() builds a download
// window with its messages redirected, list() fills its grid and copy() runs a copy to its end; a
// copy needs a list first. The windows share the configuration, archive folder and database
// prepared in initTestCase(), of which init() resets only a part before each test.
class TestLanWindow : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Opened once and not emptied between tests. The tests that tick the import therefore use
    // device numbers of their own: from 5001, 7001 and 7002, and 7301.
    Database m_db;
    QString m_archive;

    AppContext &ctx() { return AppContext::instance(); }
    // Without the database the job carries a null pointer, which suits the tests that only copy or
    // delete. The windows get plain pointers: the configuration stays owned by AppContext and the
    // database by this class.
    app::JobContext context(bool withDb = true)
    {
        return app::JobContext{ctx().folders, ctx().config.get(), withDb ? &m_db : nullptr};
    }
    // Plain concatenation, so it relies on dataFolder ending with a separator.
    QString data(const QString &name) { return ctx().folders.dataFolder + name; }

    // A window whose messages are collected instead of shown.
    std::unique_ptr<TfLAN> window(QStringList &messages, bool withDb = true)
    {
        // The hooks set below keep a reference to the caller's list, so the list has to outlive
        // the window. The tests declare it first for that reason.
        auto w = std::make_unique<TfLAN>(context(withDb));
        w->engine().setTimings(fastTimings());
        w->inform = [&messages](const QString &t) { messages << t; };
        // The connection box has a message hook of its own. Without this line its refusals would
        // not reach the list.
        w->connection()->inform = w->inform;
        return w;
    }
    // The list button enabled again is taken as the end of the listing, whether files came or not.
    void list(TfLAN &w, LoggerSimProcess &sim)
    {
        w.connection()->address()->setEditText("127.0.0.1");
        w.connection()->port()->setEditText(sim.portText());
        w.BtnListClick();
        QTRY_VERIFY_WITH_TIMEOUT(w.findChild<QPushButton *>("BtnList")->isEnabled(), 10000);
    }
    // Reads rows in the order shown, so after sorting the result follows the grid and not the
    // logger. Blank rows give empty strings.
    QStringList column(TfLAN &w, int c)
    {
        QStringList out;
        for (int r = 0; r < w.files()->rowCount(); ++r)
            out << w.files()->text(r, c);
        return out;
    }
    void copy(TfLAN &w)
    {
        // The spy is connected before the click because a copy may end within the click itself. In
        // that case wait() would look for a second signal, hence the count is tested first.
        QSignalSpy ended(&w, &TfLAN::copyEnded);
        w.BtnCopyClick();
        QVERIFY(ended.count() == 1 || ended.wait(30000));
    }
    // Files of distinct sizes for a per-file logger.
    QString sizedFiles()
    {
        const QString folder = m_dir.filePath("sized");
        QDir().mkpath(folder);
        // Chosen so that order by size differs from order by name: F2 with 5 records, then F1 with
        // 30, then F3 with 60.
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
    // Runs once. The startup must precede everything that goes through ctx(), and the archive
    // folder is both made on disk and stored as the setting the windows read.
    void initTestCase()
    {
        Startup::run(TestEnv::startupIn(m_dir.filePath("data")));
        ctx().config->write(Keys::LanLocalPort, 0);
        m_archive = m_dir.filePath("archive");
        QDir().mkpath(m_archive);
        ctx().config->write(Keys::csvfolder, m_archive);
        QVERIFY(m_db.OpenBase(m_dir.filePath("db.sqlite")));
    }

    // Qt calls this before each test and each data row. The database, the device transport and the
    // keys not listed here keep their values, so a test that changes those has to put them back or
    // set them itself.
    void init()
    {
        for (const char *f : {"cfglan.ini", "ip.txt", "udp.txt", "timetable.ini"})
            QFile::remove(data(QString::fromLatin1(f)));
        QDir(m_archive).removeRecursively();
        QDir().mkpath(m_archive);
        ctx().config->write(Keys::cfgLan, QString());
        ctx().config->write(Keys::LanIP, QStringLiteral("10.9.9.9"));
        ctx().config->write(Keys::LanUDP, QStringLiteral("4000"));
        // While this is true the schedule button asks first. A test that wants no question sets it
        // to false.
        ctx().config->write(Keys::msgClean, true);
    }

    void configurationsOnOpening_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("saveEnabled");
        QTest::newRow("stored configuration") << "Hala"
                                              << "Hala"
                                              << "10.0.0.5"
                                              << "81" << true;
        QTest::newRow("configuration without keys") << "pusta"
                                                    << "Pusta"
                                                    << "192.168.0.1"
                                                    << "80" << true;
        // No section has this name, so nothing is selected, the last-used address and port from
        // init() appear, and there is nothing to save into.
        QTest::newRow("configuration gone") << "Magazyn"
                                            << ""
                                            << "10.9.9.9"
                                            << "4000" << false;
    }
    // The window reads the stored configurations while it is built, so the file and the selected
    // name must be in place before window() is called.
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
        ctx().config->write(Keys::cfgLan, selected);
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
        // Two answers for three calls of saveAs(). The first call has an empty address and must be
        // refused before the name is asked; otherwise it would use up an answer and leave none for
        // the third.
        QStringList names{"Hala", "Hala"};
        box->askName = [&names](const QString &) { return names.takeFirst(); };

        box->address()->setEditText(QString());
        box->saveAs();
        QCOMPARE(messages, QStringList{"Adres oraz port nie mogą być puste."});
        QVERIFY(!QFile::exists(data("cfglan.ini")));

        box->address()->setEditText("10.0.0.5");
        box->port()->setEditText("81");
        box->saveAs();
        box->address()->setEditText("10.0.0.6");
        box->saveAs(); // the same name again: a second item, the section overwritten
        // The box shows two items while the file holds one section, which is what the next
        // comparisons tell apart.
        QCOMPARE(box->configs()->count(), 2);
        QVERIFY(box->saveButton()->isEnabled());
        lan::ConnectionConfigs stored(ctx().folders.dataFolder);
        QCOMPARE(stored.names(), QStringList{"Hala"});
        QCOMPARE(stored.read("Hala").ip, QString("10.0.0.6"));

        // The last stored configuration removed: nothing selected, the fields kept.
        box->configs()->removeItem(1);
        // The duplicate item was taken out of the box just before, so this call meets the case of
        // the last remaining item.
        box->removeSelected();
        QCOMPARE(box->configs()->count(), 0);
        QCOMPARE(box->configs()->currentText(), QString());
        QCOMPARE(box->address()->currentText(), QString("10.0.0.6"));
        QCOMPARE(stored.names(), QStringList{});
    }

    // Uses the real prompt, as askName is not replaced here. saveAs() does not return until the
    // prompt is answered, so the answerer has to exist before the call.
    void namePromptRefusesAnEmptyName()
    {
        QStringList messages;
        auto w = window(messages);
        ConnectionBox *box = w->connection();
        box->address()->setEditText("10.0.0.5");
        box->port()->setEditText("81");
        QStringList warnings;
        // Called for the prompt and again for the warning that the prompt raises. The message box
        // is tested for first, so the warning is closed and not searched for a name field.
        DialogAnswerer answerer([&warnings](QWidget *modal) {
            if (auto *msg = qobject_cast<QMessageBox *>(modal)) {
                warnings << msg->text();
                msg->close();
            } else if (auto *edit = modal->findChild<QLineEdit *>()) {
                // "OK" on the empty field first (its message is answered above), then on a name.
                for (QAbstractButton *b : modal->findChild<QDialogButtonBox *>()->buttons())
                    if (b->text() == "&OK") {
                        // This click on the empty field opens the warning and returns only after
                        // the nested call has closed it. The prompt must then still be open, ready
                        // for the second click.
                        b->click();
                        QVERIFY(modal->isVisible());
                        edit->setText("Hala");
                        b->click();
                    }
            }
        });
        box->saveAs();
        QCOMPARE(warnings, QStringList{"Nazwa nie może być pusta."});
        QCOMPARE(box->configs()->currentText(), QString("Hala"));
    }

    // The history files are written only for fields the user typed into. The window is built after
    // ip.txt exists, since its entries are loaded at that point.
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
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the
        // user, so the test emits it to stand for the pick.
        Q_EMIT box->address()->activated(1);
        box->port()->lineEdit()->clear();
        // Real key events, so the field sees a user typing and not a text set by the program.
        QTest::keyClicks(box->port()->lineEdit(), "8080");
        box->rememberTyped();
        QCOMPARE(readAll(data("ip.txt")), QByteArray("10.1.1.1\r\n10.1.1.2\r\n"));
        // Only the typed 8080 is stored. The 4000 the field may have shown on opening does not
        // enter the history.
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

    // init() stored another address and port, so finding the simulator's values in the
    // configuration proves that listing wrote them. For this family the first column, the one with
    // the ticks, must be visible.
    void listRemembersTargetAndFamily()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "2", "--records", "5", "--family", "perfile", "--password", "off"}));
        QStringList messages;
        auto w = window(messages);
        list(*w, sim);
        QCOMPARE(w->files()->rowCount(), 2);
        QVERIFY(!w->grid()->isColumnHidden(0));
        QCOMPARE(ctx().config->readString(Keys::LanIP, QString()), QString("127.0.0.1"));
        QCOMPARE(ctx().config->readString(Keys::LanUDP, QString()), sim.portText());
        QCOMPARE(int(ctx().deviceTransport), int(DeviceTransport::Tcp));
        QVERIFY(
            w->findChild<QLabel *>("lblFileSize")->text().startsWith("Ilość plików: 2   Całkowity rozmiar plików: "));
        QVERIFY(messages.isEmpty());
    }

    // A field that names no logger is told before anything is sent; a bad port keeps the list
    // shown, a missing address empties it.
    void listRefusesFieldsThatNameNoLogger_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("listKept");
        QTest::newRow("port not a number") << "127.0.0.1"
                                           << "8o"
                                           << "Błędny port UDP" << true;
        // 2147483648 is 2^31, one more than a 32-bit int can hold, so the text consists of digits
        // only and still fails to convert.
        QTest::newRow("port beyond int") << "127.0.0.1"
                                         << "2147483648"
                                         << "Błędny port UDP" << true;
        // Spaces alone count as a missing address. This is the one row where the grid loses its
        // names.
        QTest::newRow("blank address") << "   "
                                       << "80"
                                       << "Podaj IP urządzenia" << false;
    }

    // A good listing comes first so that there is something to keep or lose. The refusal happens
    // within the click: the message is checked right after it, without waiting.
    void listRefusesFieldsThatNameNoLogger()
    {
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(QString, message);
        QFETCH(bool, listKept);
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "2", "--records", "5"}));
        QStringList messages;
        auto w = window(messages);
        list(*w, sim);
        const QStringList names = column(*w, 1);
        QCOMPARE(names.size(), 2);
        // Taken after the good listing, so a further command can only come from the refused click.
        const int commands = int(sim.commands().size());
        w->connection()->address()->setEditText(address);
        w->connection()->port()->setEditText(port);
        w->BtnListClick();
        QCOMPARE(messages, QStringList{message});
        // Compares equality with the expectation, so a row with listKept false demands that the
        // names did change.
        QCOMPARE(column(*w, 1) == names, listKept);
        QVERIFY(w->findChild<QPushButton *>("BtnList")->isEnabled());
        // Gives a command sent by mistake time to reach the simulator before the count is
        // compared.
        QTest::qWait(100);
        QCOMPARE(int(sim.commands().size()), commands);
    }

    void bulkCopy_data()
    {
        QTest::addColumn<bool>("import");
        QTest::newRow("import off") << false;
        QTest::newRow("import on") << true;
    }
    // Copies all files without ticking any and checks both the archive and the display. The import
    // column stays empty when nothing was imported, which differs from a count of 0.
    void bulkCopy()
    {
        QFETCH(bool, import);
        LoggerSimProcess sim;
        // The importing row has its own device numbers, so no measurements stored earlier can
        // lower its count of 20 per file.
        QVERIFY(sim.start({"--generate", "3", "--records", "20", "--id", import ? "5001" : "6001"}));
        QStringList messages;
        auto w = window(messages);
        w->findChild<QCheckBox *>("ChBxImport1")->setChecked(import);
        list(*w, sim);
        QCOMPARE(w->files()->rowCount(), 3);
        const QStringList names = column(*w, 1);

        // The overall counter, as it changes.
        QStringList counters;
        auto *label = w->findChild<QLabel *>("LblAll2");
        // A QLabel has no signal for a changed text, so the label is read whenever either progress
        // bar moves. Empty texts and repeats are skipped, which leaves each step once, in order.
        const auto note = [&] {
            if (!label->text().isEmpty() && (counters.isEmpty() || counters.last() != label->text()))
                counters << label->text();
        };
        connect(w->findChild<QProgressBar *>("progAll"), &QProgressBar::valueChanged, this, note);
        connect(w->findChild<QProgressBar *>("progFile"), &QProgressBar::valueChanged, this, note);
        // Every registration dialog accepted with its proposals (each new one may sit where
        // the last one was, so every modal widget seen is answered).
        DialogAnswerer answer([](QWidget *shown) {
            if (auto *dlg = qobject_cast<TfNewPoint *>(shown))
                dlg->accept();
        });
        copy(*w);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
        for (const QString &n : names)
            QVERIFY2(QFile::exists(m_archive + "/" + n), qPrintable(n));
        QVERIFY(!w->findChild<QWidget *>("PanelCopy")->isVisible());
        QVERIFY(w->findChild<QPushButton *>("BtnTime")->isEnabled());
        if (import) {
            // All 20 records of each file are imported and none is counted as an error.
            QCOMPARE(column(*w, 4), (QStringList{"20", "20", "20"}));
            QCOMPARE(column(*w, 5), (QStringList{"0", "0", "0"}));
            // With the import on, each file counts as two operations, the copy and the import: 3
            // files make 6. Without it the total is 3.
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
        // Emits the header's own signal as a click on the size column would. By size the order
        // becomes F2, F1, F3.
        w->grid()->horizontalHeader()->sectionClicked(2);
        QCOMPARE(column(*w, 1), (QStringList{"F2.csv", "F1.csv", "F3.csv"}));

        w->BtnCopyClick(); // nothing ticked
        QCOMPARE(messages, QStringList{"Nie został wybrany żaden plik do importu"});
        messages.clear();

        // Ticks go by the row shown, not by the logger's order. After the sort row 0 is F2 and row
        // 2 is F3, so F1 must not be copied although it was listed first.
        w->files()->setTicked(0, true);
        w->files()->setTicked(2, true);
        QStringList shownNames;
        auto *label = w->findChild<QLabel *>("LblFile");
        // The label is read each time the file's progress moves and a name is kept once, so the
        // list shows which files were announced and in what order.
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
        // The command is the word CopyFil with the file's name directly behind it. One command per
        // ticked file is expected, in the order of the rows.
        QCOMPARE(copies, (QStringList{"CopyFilF2.csv", "CopyFilF3.csv"}));
        QCOMPARE(shownNames, (QStringList{"Kopiowanie F2.csv", "Kopiowanie F3.csv"}));
        QCOMPARE(QDir(m_archive).entryList(QDir::Files), (QStringList{"F2.csv", "F3.csv"}));
        // The copy cell is filled for F2 in row 0 and stays empty for F1 in row 1, so progress is
        // written to the right row after sorting.
        QVERIFY(!column(*w, 3).at(0).isEmpty());
        QVERIFY(column(*w, 3).at(1).isEmpty());
    }

    // The history lists what happened to F1 before the delete, step by step. What decides is the
    // archive file as it is now: a failed second copy does no harm while the first one is whole,
    // but a file cut afterwards brings the question back.
    void deleteAsksUnlessTheArchiveHoldsTheWholeFile_data()
    {
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<bool>("asked");
        QTest::newRow("copied whole") << QStringList{"copy"} << false;
        QTest::newRow("copied again, a datagram lost") << QStringList{"copy", "lossy copy"} << false;
        QTest::newRow("archive file shortened since") << QStringList{"copy", "shorten"} << true;
        QTest::newRow("never copied") << QStringList{} << true;
    }
    // Plays the history, then asks to delete F1 alone and checks whether a question came before
    // the command.
    void deleteAsksUnlessTheArchiveHoldsTheWholeFile()
    {
        QFETCH(QStringList, history);
        QFETCH(bool, asked);
        const QString folder = sizedFiles();
        // Both simulators serve the same folder with the same options, so the lossy one offers the
        // very same F1 and differs only in the datagram it drops.
        const QStringList perFile{"--folder", folder, "--family", "perfile", "--password", "off"};
        LoggerSimProcess sim, lossy;
        QVERIFY(sim.start(perFile));
        QVERIFY(lossy.start(perFile + QStringList{"--lose-once", "2"}));
        QStringList messages;
        auto w = window(messages, false);
        QStringList questions;
        // Answers no, so in the rows that expect a question nothing may be deleted.
        w->confirm = [&](const QString &q) {
            questions << q;
            return false;
        };
        // Points to the logger listed last. That is the one the delete goes to, and its commands
        // are checked below.
        LoggerSimProcess *logger = &sim;
        list(*w, sim);
        for (const QString &step : history) {
            if (step == "lossy copy") {
                logger = &lossy;
                list(*w, lossy);
            }
            // Matches both "copy" and "lossy copy"; the latter has switched to the other logger
            // just before.
            if (step.endsWith("copy")) {
                w->files()->setTicked(0, true);
                copy(*w);
            } else if (step == "shorten") {
                QFile f(m_archive + "/F1.csv");
                QVERIFY(f.resize(100));
            }
        }
        const qint64 whole = QFileInfo(folder + "/F1.csv").size();
        if (history.contains("lossy copy")) // the short copy replaced nothing
            QCOMPARE(QFileInfo(m_archive + "/F1.csv").size(), whole);

        // Starts from no ticks, whatever the copies left, so the question and the command can
        // concern F1 only.
        w->files()->tickAll(false);
        w->files()->setTicked(0, true);
        const int lists = logger->count("ListFil");
        w->BtnDeleteClick();
        QCOMPARE(questions.size(), asked ? 1 : 0);
        if (asked) {
            // The question states the number of files, which is one here.
            QVERIFY(questions.first().contains(": 1."));
            QVERIFY(!logger->commands().join(',').contains("DeleteF"));
            return;
        }
        // Deleted without a question; the window lists the logger again by itself.
        QTRY_COMPARE_WITH_TIMEOUT(logger->count("DeleteFF1.csv"), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(logger->count("ListFil") == lists + 1, 10000);
        QTRY_VERIFY(w->findChild<QPushButton *>("BtnList")->isEnabled());
    }

    // The copy comes first so that the archive holds the files whole and the delete needs no
    // question. One command is expected although two files are listed, since this family deletes
    // in bulk.
    void bulkDeleteEndsWithConnectEnabled()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "2", "--records", "5"}));
        QStringList messages;
        auto w = window(messages, false);
        list(*w, sim);
        copy(*w);
        w->BtnDeleteClick();
        QTRY_COMPARE_WITH_TIMEOUT(sim.count("DeleteF"), 1, 10000);
        // The logger's answer ends the delete: the user can list again.
        QTRY_VERIFY_WITH_TIMEOUT(w->findChild<QPushButton *>("BtnList")->isEnabled(), 10000);
        // The waiting cursor must have been taken back as well; Qt returns null when none is set.
        QVERIFY(!QApplication::overrideCursor());
        // The two rows stay in the grid but no longer name a file.
        QCOMPARE(column(*w, 1), (QStringList{"", ""}));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
    }

    // Copies and imports two files in one go and compares the logs written for them. The second
    // log must begin with the whole first one and add its own report, so the counts are 1 and 2.
    void checkLogOfEachFileHoldsTheImportersLinesOfEveryFileSoFar()
    {
        const QString folder = m_dir.filePath("checklog");
        QDir().mkpath(folder);
        for (int i = 0; i < 2; ++i) {
            LoggerFileGenerator::Options o;
            o.records = 10;
            o.id = 7001 + i;
            // Only the first file has a bad record, so the finding looked for below can come from
            // that file alone.
            if (i == 0)
                o.malformedAt = {4};
            LoggerFileGenerator(o).writeFile(folder + QStringLiteral("/L%1.csv").arg(i + 1));
        }
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--folder", folder}));
        ctx().config->write(Keys::SaveLog, true);
        ctx().config->write(Keys::CRCCheck, true);
        ctx().config->write(Keys::ShowLog, false);
        QStringList messages;
        auto w = window(messages);
        w->findChild<QCheckBox *>("ChBxImport1")->setChecked(true);
        list(*w, sim);
        QStringList boxes;
        DialogAnswerer answer([&](QWidget *shown) {
            if (auto *dlg = qobject_cast<TfNewPoint *>(shown)) {
                // A name and a unit for each of two channels, then the device's name: five
                // entries, in the order of a logger's names reply.
                dlg->fillUDPChannelNames({"T", "*C", "H", "%", "Logger"});
                dlg->accept();
            } else if (auto *box = qobject_cast<QMessageBox *>(shown)) {
                boxes << box->text();
                box->accept();
            }
        });
        copy(*w);
        // init() does not reset these keys, so they are switched off again for the tests that
        // follow.
        ctx().config->write(Keys::SaveLog, false);
        ctx().config->write(Keys::CRCCheck, false);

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

    // With the option on, the gap before record 5 must keep the whole file out of the database,
    // while the copy in the archive still counts as complete.
    void importAfterCopyTakesTheUsersOptionsAndReportsWhatItDidNotImport()
    {
        // A file with a gap in its numbering, and "Nie importuj błędnych" ticked.
        const QString folder = m_dir.filePath("noimport");
        QDir().mkpath(folder);
        LoggerFileGenerator::Options o;
        o.records = 10;
        o.id = 7301;
        o.gapBefore = {5};
        LoggerFileGenerator(o).writeFile(folder + "/G1.csv");
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--folder", folder}));
        ctx().config->write(Keys::NoImport, true);
        // The registration dialog reads the product folder's device descriptions: one without
        // them names the file it misses there.
        app::JobContext c = context();
        // Changes the copy held in c, so the folders in AppContext stay as they are for the other
        // tests. The window is built directly because window() would take the unchanged context.
        c.folders.productFolder = m_dir.filePath("product/");
        QStringList messages;
        TfLAN w(c);
        w.engine().setTimings(fastTimings());
        w.inform = [&messages](const QString &t) { messages << t; };
        w.findChild<QCheckBox *>("ChBxImport1")->setChecked(true);
        list(w, sim);
        QStringList boxes;
        // Two kinds of dialog come up: the registration, which is filled and accepted, and message
        // boxes, whose texts are kept because one of them must name the missing devices.xml.
        DialogAnswerer answerer([&boxes](QWidget *modal) {
            if (auto *dlg = qobject_cast<TfNewPoint *>(modal)) {
                dlg->fillUDPChannelNames({"T", "*C", "H", "%", "Logger"});
                dlg->accept();
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                boxes << box->text();
                box->close();
            }
        });
        copy(w);
        ctx().config->write(Keys::NoImport, false);

        // A count(*) without grouping gives exactly one row even when nothing matches, so
        // executeStep() must succeed and the 0 is a real result.
        db::Statement q(
            m_db.connection(),
            "SELECT count(*) FROM meas JOIN channels ON meas.pid = channels.rowid WHERE channels.devid = 7301");
        QVERIFY(q.executeStep());
        QCOMPARE(q.getColumn(0).getInt64(), 0);
        QVERIFY2(!boxes.filter(m_dir.filePath("product/devices.xml")).isEmpty(), qPrintable(boxes.join('|')));
        // The window names the file it did not import; whole in the archive, it may still be
        // deleted on the logger, without a question.
        QVERIFY2(messages.join('\n').contains("Plik nie został zaimportowany: G1.csv"), qPrintable(messages.join('|')));
        bool asked = false;
        // The assignment is also the return value: the hook notes the question and agrees to it.
        // The delete would go through either way, so only the flag tells whether the user was
        // asked.
        w.confirm = [&asked](const QString &) { return asked = true; };
        w.BtnDeleteClick();
        QTRY_COMPARE_WITH_TIMEOUT(sim.count("DeleteF"), 1, 10000);
        QVERIFY(!asked);
    }

    // Counts datagrams and changes of the copy cell during one large copy. The display must follow
    // the transfer without being redrawn for each datagram.
    void copyDisplayFollowsAtAPaceNotPerDatagram()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "1", "--records", "20000", "--chunk", "500"}));
        QStringList messages;
        auto w = window(messages, false);
        list(*w, sim);
        int datagrams = 0, cellChanges = 0;
        connect(&w->engine(), &lan::ProtocolEngine::dataReceived, this, [&] { ++datagrams; });
        // One signal may cover a range of columns, so a change counts when the copy column lies
        // anywhere between its two ends.
        connect(w->files(), &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex &from, const QModelIndex &to) {
                    if (from.column() <= LanFileModel::ColCopy && to.column() >= LanFileModel::ColCopy)
                        ++cellChanges;
                });
        copy(*w);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
        QVERIFY(datagrams > 500);
        // At least two changes, yet fewer than a quarter of the datagrams: with 600 datagrams at
        // most 149 pass, since 149 * 4 = 596.
        QVERIFY2(cellChanges >= 2 && cellChanges * 4 < datagrams,
                 qPrintable(QStringLiteral("%1 cell changes for %2 datagrams").arg(cellChanges).arg(datagrams)));
        // The finished file's own size is shown whatever the pace.
        QVERIFY(!column(*w, 3).at(0).isEmpty());
    }

    // Follows the count through three states: filled by the listing, kept while another window is
    // in front, cleared once this window is active again. Each step waits for the activation, as
    // the window system delivers it later.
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
        // Losing the front must not clear the text; only coming back does.
        QVERIFY(!count->text().isEmpty());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTRY_VERIFY(count->text().isEmpty());
    }

    // The per-file logger's password prompt is in front while its list comes: the count the
    // list brings is still there when the window is back in front.
    void countLabelStaysAfterTheLoggerPassword()
    {
        LoggerSimProcess sim;
        // A password other than "off" makes this logger ask for it, which brings up the prompt
        // during the listing.
        QVERIFY(sim.start({"--generate", "2", "--records", "5", "--family", "perfile", "--password", "4321"}));
        QStringList messages;
        auto w = window(messages);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        int asked = 0;
        DialogAnswerer answer([&](QWidget *dialog) {
            // The prompt is recognised by its field EdtPin, and other dialogs are left alone. The
            // password is typed and confirmed with Return as a user would do it.
            if (auto *pin = dialog->findChild<QLineEdit *>("EdtPin")) {
                ++asked;
                QTest::keyClicks(pin, "4321");
                QTest::keyClick(pin, Qt::Key_Return);
            }
        });
        list(*w, sim);
        // One prompt only: the password was accepted at the first try.
        QCOMPARE(asked, 1);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
        // The desktop puts the window back in front once the prompt is gone.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QVERIFY2(w->findChild<QLabel *>("lblFileSize")->text().startsWith("Ilość plików: 2"),
                 qPrintable(w->findChild<QLabel *>("lblFileSize")->text()));
    }

    // Lists a logger with files, then one without any, in the same window. What remains is a
    // single blank row, and copying is no longer offered.
    void nofilesEmptiesTheGrid()
    {
        LoggerSimProcess full, empty;
        QVERIFY(full.start({"--generate", "2", "--records", "5"}));
        QVERIFY(empty.start({}));
        QStringList messages;
        auto w = window(messages);
        list(*w, full);
        QCOMPARE(w->files()->rowCount(), 2);
        list(*w, empty);
        QTRY_COMPARE(w->files()->rowCount(), 1);
        QCOMPARE(column(*w, 1), QStringList{""});
        QVERIFY(!w->findChild<QPushButton *>("BtnCopy")->isEnabled());
    }

    void scheduleAnsweredNoWithDontAskAgain()
    {
        QStringList messages;
        auto w = window(messages);
        int asked = 0;
        // The return value is the answer and the reference carries the tick for not asking again.
        // Here the answer is no, with the tick set.
        w->confirmSchedule = [&](bool &dontAsk) {
            ++asked;
            dontAsk = true;
            return false;
        };
        // No configuration is selected, so the second click needs a name for one. Returning the
        // suggestion accepts it without a dialog.
        w->connection()->askName = [](const QString &suggestion) { return suggestion; };
        w->BtnTimeClick();
        QCOMPARE(asked, 1);
        // A no must leave no entry, so the file may be missing or empty.
        QVERIFY(!QFile::exists(data("timetable.ini")) || readAll(data("timetable.ini")).isEmpty());
        // Read with a default of true, so false can only be a value that was really stored.
        QCOMPARE(ctx().config->readBool(Keys::msgClean, true), false);

        w->BtnTimeClick(); // not asked again: the entry is written
        QCOMPARE(asked, 1);
        QVERIFY(QFile::exists(data("timetable.ini")));
    }

    void scheduleWithoutConfigurationStoresOneUnderAName_data()
    {
        QTest::addColumn<QString>("name"); // the prompt's answer; empty: cancelled
        QTest::newRow("named") << "Hala";
        QTest::newRow("cancelled") << "";
    }
    // The schedule refers to a configuration by name. With none selected the button first has to
    // store one, and if the name is refused no task may be written.
    void scheduleWithoutConfigurationStoresOneUnderAName()
    {
        QFETCH(QString, name);
        // Turns the question off, so the only thing asked in this test is the name.
        ctx().config->write(Keys::msgClean, false);
        QStringList messages;
        auto w = window(messages);
        ConnectionBox *box = w->connection();
        box->address()->setEditText("10.0.0.8");
        box->port()->setEditText("4001");
        // Set after the window exists, so the transport that counts is the one in force at the
        // click.
        ctx().deviceTransport = DeviceTransport::Tcp;
        QStringList suggested;
        box->askName = [&](const QString &suggestion) {
            suggested << suggestion;
            return name;
        };
        w->BtnTimeClick();
        // The name is asked once, with the address as its suggestion.
        QCOMPARE(suggested, QStringList{"10.0.0.8"});
        const lan::ScheduleTable table(ctx().folders.dataFolder);
        if (name.isEmpty()) {
            QCOMPARE(table.taskNames(), QStringList());
            return;
        }
        // The task has a name, and the schedule finds the port that was used under it.
        QCOMPARE(table.taskNames(), QStringList{"Hala"});
        const lan::ScheduledTask task = table.task("Hala");
        QCOMPARE(task.address, QString("10.0.0.8"));
        // The transport was Tcp at the click, so the task records TCP and the port 4001 from the
        // field.
        QCOMPARE(task.ct, QString("TCP"));
        QCOMPARE(task.port, 4001);
        QCOMPARE(box->configs()->currentText(), QString("Hala"));
    }

    void settingsThatCannotBeWrittenAreReported_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("import option") << "import";
        QTest::newRow("acknowledged transfer") << "ack";
        QTest::newRow("archive folder chosen") << "folder";
        QTest::newRow("schedule question") << "schedule";
        QTest::newRow("closing") << "close";
    }
    // Each action saves a setting in its own way, and each must tell the failure once. The window
    // is built directly, so its messages come up as real boxes for the answerer to collect.
    void settingsThatCannotBeWrittenAreReported()
    {
        QFETCH(QString, action);
        // A configuration file in a folder that does not exist: every write fails.
        TinifilePlus broken(m_dir.filePath("missing/Kelvara.ini"));
        QStringList boxes;
        DialogAnswerer answerer([&boxes](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                boxes << box->text();
                box->close();
            }
        });
        TfLAN w(app::JobContext{ctx().folders, &broken, &m_db});
        // Returns a folder at once in place of the folder dialog, so the click below goes straight
        // on to storing it.
        w.chooseFolder = [this](const QString &) { return m_archive; };
        w.confirmSchedule = [](bool &) { return false; };
        // Boxes raised while the window was being built do not count, only those of the action.
        boxes.clear();
        if (action == "import")
            w.findChild<QCheckBox *>("ChBxImport1")->toggle();
        else if (action == "ack")
            w.findChild<QCheckBox *>("ChBxACK")->toggle();
        else if (action == "folder")
            for (QToolButton *b : w.findChildren<QToolButton *>())
                if (b->toolTip() == "Wybierz folder")
                    b->click();
        if (action == "schedule")
            w.BtnTimeClick();
        else if (action == "close")
            w.close();
        // One box exactly: no silence, and no repeat for a single action.
        QCOMPARE(boxes, QStringList{"Błąd zapisu pliku INI"});
    }

    void namesIntoNewDeviceDialog_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("udp") << false;
        QTest::newRow("tcp") << true;
    }
    // The names go straight into the registration dialog, which is never run as a modal one here;
    // its fields are read while the reply comes in.
    void namesIntoNewDeviceDialog()
    {
        QFETCH(bool, tcp);
        const QString names = m_dir.filePath("names.txt");
        QFile f(names);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Name and unit for two channels, then the device's name: five lines for the two rows of
        // the dialog.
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
        // The request must have gone out once and over the wanted transport. The simulator keeps
        // TCP requests apart from its commands, so each row looks in its own place.
        QCOMPARE(tcp ? sim.tcpRequests().size() : sim.count("NamesRd"), 1);
    }

    void namesWindow_data()
    {
        QTest::addColumn<QStringList>("simOptions");
        QTest::addColumn<int>("transport");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("firstName");
        // The byte 0xB0 is the degree sign in Latin-1 and in Windows-1250, and it is not valid
        // UTF-8 where it stands. It must come out as U+00B0 over either transport.
        QTest::newRow("udp reply, bytes above 0x7F")
            << QStringList{} << int(DeviceTransport::Udp) << true << QString("Temp\u00B0");
        QTest::newRow("tcp reply") << QStringList{} << int(DeviceTransport::Tcp) << true << QString("Temp\u00B0");
        QTest::newRow("no reply") << QStringList{"--silent"} << int(DeviceTransport::Udp) << false << QString("a");
    }
    // A complete reply closes the window with the rows filled; silence leaves the window open and
    // the rows untouched.
    void namesWindow()
    {
        QFETCH(QStringList, simOptions);
        QFETCH(int, transport);
        QFETCH(bool, closes);
        QFETCH(QString, firstName);
        const QString names = m_dir.filePath("names8.txt");
        QFile f(names);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Seven lines for the three rows below: 3 * 2 for names and units, and one for the device.
        f.write("Temp\xb0\r\n*C\r\nB\r\n%RH\r\nC\r\nV\r\nDevice\r\n");
        f.close();
        LoggerSimProcess sim;
        QVERIFY(sim.start(simOptions + QStringList{"--names-file", names}));
        ctx().deviceTransport = DeviceTransport(transport);
        ChannelGridRows rows{{"1", "a", "x"}, {"2", "b", "y"}, {"3", "c", "z"}};
        TfNamesFromDevice w(context(), rows);
        w.engine().setTimings(fastTimings());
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
            // The request to a silent logger ends within its bound, whichever wait ends it, and
            // the window stays open for another try.
            QTRY_VERIFY_WITH_TIMEOUT(!messages.isEmpty() && w.findChild<QPushButton *>("BtnList")->isEnabled(), 10000);
            QVERIFY(w.isVisible());
            QCOMPARE(rows.at(0).name, firstName);
        }
        // Histories are only read here.
        QVERIFY(!QFile::exists(data("ip.txt")));
    }

    // A first start proposes the program's archive folder, made on the spot as the command line
    // makes it, and not the data folder or a folder under the documents.
    void firstStartProposesTheArchiveFolder()
    {
        const QString archive = m_dir.filePath("product/LOG/archiwum");
        // Without the key the window finds no archive folder in the settings, as on a first start.
        ctx().config->deleteKey(Keys::csvfolder.s(), Keys::csvfolder.k());
        // A copy, so the changed archive folder applies to this window only.
        AppFolders folders = ctx().folders;
        folders.archiveFolder = archive;
        // init() does not write this key again. The guard restores it even when a comparison below
        // fails and leaves the function early.
        const auto restore = qScopeGuard([&] { ctx().config->write(Keys::csvfolder, m_archive); });
        TfLAN w(app::JobContext{folders, ctx().config.get(), &m_db});
        QCOMPARE(w.findChild<QLineEdit *>("EdtFolder")->text(), QDir::toNativeSeparators(archive));
        QVERIFY(QFileInfo(archive).isDir());
    }

    // Tells rows from entries: an entry is a file's position in setFiles() and stays fixed, while
    // its row changes with each sort.
    void gridRowsKeepTheirFileAndTickWhenSorted()
    {
        LanFileModel m(QLatin1Char(','));
        m.setFiles({{"a.csv", 2000}, {"b.csv", 100}, {"c.csv", 5000000}});
        m.setTickable(true);
        // Set before any sorting, while row and entry numbers are still the same. The last
        // argument is the number of errors, read back below.
        m.setImported(0, 10, 0);
        m.setImported(1, 9, 2);
        m.setImported(2, 100, 1);
        m.setTicked(1, true);
        const auto names = [&m] {
            QStringList out;
            for (int r = 0; r < m.rowCount(); ++r)
                out << m.text(r, LanFileModel::ColName);
            return out;
        };
        // Counts sort as numbers, not as text.
        m.sort(LanFileModel::ColImport, Qt::AscendingOrder);
        // As numbers the counts run 9, 10, 100, which gives b, a, c. As text they would run 10,
        // 100, 9 and give a, c, b.
        QCOMPARE(names(), (QStringList{"b.csv", "a.csv", "c.csv"}));
        QCOMPARE(m.tickedEntries(), QList<int>{1});
        // Row 2 holds c.csv after the sort, so this ticks entry 2.
        m.setTicked(2, true);
        QCOMPARE(m.tickedEntries(), (QList<int>{1, 2}));
        m.sort(LanFileModel::ColSize, Qt::DescendingOrder);
        QCOMPARE(names(), (QStringList{"c.csv", "a.csv", "b.csv"}));
        // The ticked entries come in the order of the rows: c.csv is now on top, so 2 stands
        // before 1.
        QCOMPARE(m.tickedEntries(), (QList<int>{2, 1}));
        // Row 0 is c.csv, which was given one error, so the cells moved along with their file.
        QCOMPARE(m.text(0, LanFileModel::ColErrors), QString("1"));
        // Emptied: the rows stay, bound to no file, nothing ticked.
        m.clearCells();
        QCOMPARE(m.rowCount(), 3);
        // -1 stands for a row without a file.
        QCOMPARE(m.entryAt(0), -1);
        QVERIFY(m.tickedEntries().isEmpty());
    }

    void sizeComparison_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QChar>("mark");
        QTest::addColumn<int>("expected");
        // By the numbers alone 900 would win, so the unit has to be taken into account.
        QTest::newRow("kB below MB") << "900,0 kB"
                                     << "1,0 MB" << QChar(',') << -1;
        // 1024,0 kB is 1 MB, so the larger number is again the smaller size.
        QTest::newRow("MB above kB") << "2,0 MB"
                                     << "1024,0 kB" << QChar(',') << 1;
        QTest::newRow("point as the mark") << "1.5 kB"
                                           << "1.4 kB" << QChar('.') << 1;
        // The point is read as a decimal mark even though the comma is the one asked for: 1.5
        // against 1.4.
        QTest::newRow("written with the other mark") << "1.5 kB"
                                                     << "1,4 kB" << QChar(',') << 1;
        QTest::newRow("equal") << "1,5 kB"
                               << "1,5 kB" << QChar(',') << 0;
        // A text that gives no size compares as equal to whatever stands opposite, here 1,0 MB; it
        // does not count as zero.
        QTest::newRow("empty equals") << ""
                                      << "1,0 MB" << QChar(',') << 0;
        QTest::newRow("unparsable equals") << "abc"
                                           << "1,0 kB" << QChar(',') << 0;
    }
    // The sign is expected to be exactly -1, 0 or 1, as the result is compared with those values.
    void sizeComparison()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QChar, mark);
        QFETCH(int, expected);
        QCOMPARE(LanFileModel::compareSizes(a, b, mark), expected);
    }
};

QTEST_MAIN(TestLanWindow)
#include "tst_lanwindow.moc"
