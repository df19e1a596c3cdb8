// The import command of the main window and the registration dialog.
#include "core/app/appcontext.h"
#include "core/app/startup.h"
#include "core/app/tinifileplus.h"
#include "core/db/database.h"
#include "core/db/sqlconnection.h"
#include "core/logfile/registrationdefaults.h"
#include "sim/support/loggerfilegenerator.h"
#include "support/dialoganswerer.h"
#include "support/testenv.h"
#include "support/teststartup.h"
#include "ui/importcommands.h"
#include "ui/importprogresspanel.h"
#include "ui/tfmain.h"
#include "ui/tfnewpoint.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// Drives the registration dialog and the main window's import as a user would, with generated
// logger files and callbacks that answer the dialogs. Startup::run comes first, and the import
// tests then work on the shared AppContext, whose configuration, database folder and device type
// they check. They write files into one temporary folder, call importFiles(), which returns after
// its summary box has been answered, and compare that text with the rows in meas. A callback must
// be in place before the call that opens a dialog, because that call waits for the answer.
class TestImportCommand : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString generate(LoggerFileGenerator::Options o, const QString &name)
    {
        const QString path = m_dir.filePath(name);
        // QVERIFY returns without a value on failure, which a method returning QString cannot do,
        // so it sits in a void lambda. A failed write is recorded, but the path is still returned
        // and the caller goes on.
        [&] { QVERIFY(LoggerFileGenerator(o).writeFile(path).ok); }();
        return path;
    }
    // Gives -1 when the query yields no row, which cannot be mistaken for a COUNT(*) of 0.
    static qint64 count(Database &db, const char *sql)
    {
        db::Statement q(db.connection(), sql);
        return q.executeStep() ? q.getColumn(0).getInt64() : -1;
    }
    // Clicks the first button whose text equals the caption exactly. With no match the box is
    // accepted, so that it closes and the test does not hang.
    static void click(QMessageBox *box, const QString &caption)
    {
        for (QAbstractButton *b : box->buttons())
            if (b->text() == caption)
                return b->click();
        box->accept();
    }

private Q_SLOTS:
    void initTestCase() { Startup::run(TestEnv::startupIn(m_dir.filePath("data"))); }

    void registrationDialogDefaults_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("units");
        QTest::newRow("described type") << "TQ152" << 2 << QStringList{"Temperatura", "Wilgotność"}
                                        << QStringList{"°C", "%RH"};
        // The dialog is made for six channels but four names are expected, and the grid is
        // compared with the number of names, so it must show 4 rows.
        QTest::newRow("four names for six channels")
            << "TQ354" << 6 << QStringList{"Temperatura 1", "Temperatura 2", "Temperatura 3", "Temperatura 4"}
            << QStringList{"°C", "°C", "°C", "°C"};
    }
    void registrationDialogDefaults()
    {
        QFETCH(QString, type);
        QFETCH(int, channels);
        QFETCH(QStringList, names);
        QFETCH(QStringList, units);
        TfNewPoint dlg(type, 1234, channels, TestEnv::binDir() + "devices.xml");
        dlg.NamesLoad();
        dlg.show();
        QCOMPARE(dlg.deviceNameEdit()->text(), type);
        const ChannelGridRows rows = dlg.rows();
        QCOMPARE(rows.size(), names.size());
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].name, names[i]);
            QCOMPARE(rows[i].unit, units[i]);
        }
        const auto reg = dlg.registration();
        QCOMPARE(reg.channels.first().color, 0x0000FF);
        QCOMPARE(reg.channels.at(1).color, 0xFF0000);
    }

    void registrationRefusesEmptyNameAndTakesNetworkNames()
    {
        TfNewPoint dlg("TQ152", 1, 2, TestEnv::binDir() + "devices.xml");
        dlg.NamesLoad();
        dlg.show();
        // Blanks one cell of the second row, which gives accept() its reason to refuse; the first
        // row keeps its proposal.
        dlg.grid()->item(1, 1)->setText(QString());
        QString refusal;
        DialogAnswerer answer([&](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                refusal = box->text();
                box->accept();
            }
        });
        dlg.accept();
        QCOMPARE(refusal, QString("Wpisz nazwy nowych punktów pomiarowych."));
        QVERIFY(dlg.isVisible());
        // 0 is QDialog::Rejected and also the value before any answer, so the refused accept() has
        // left the dialog undecided.
        QCOMPARE(dlg.result(), 0);

        dlg.fillUDPChannelNames({"a", "*C", "b"}); // 2N lines + 0: too few, nothing changes
        QCOMPARE(dlg.rows().at(0).name, QString("Temperatura"));
        // Two channels need 2 * 2 + 1 = 5 entries: name and unit for each channel, then the device
        // name. "*C" comes out as "°C", and "Magazyn" fills the name blanked above, so the
        // accept() below goes through.
        dlg.fillUDPChannelNames({"Hala", "*C", "Magazyn", "%RH", "Logger-7"});
        QCOMPARE(dlg.rows().at(0).name, QString("Hala"));
        QCOMPARE(dlg.rows().at(0).unit, QString("°C"));
        QCOMPARE(dlg.rows().at(1).name, QString("Magazyn"));
        QCOMPARE(dlg.deviceNameEdit()->text(), QString("Logger-7"));
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    void importCommandAcrossFiles()
    {
        AppContext::instance().config->write(Keys::SaveLog, true);
        AppContext::instance().config->write(Keys::CRCCheck, true);
        TfMain w;
        {
            // The first activation tells that a new database file was made.
            DialogAnswerer ok([](QWidget *widget) {
                if (auto *box = qobject_cast<QMessageBox *>(widget))
                    box->accept();
            });
            w.show();
            // Waiting for exposure runs the event loop, so the message box can come up while its
            // answerer still exists. The block then ends that answerer before the import's own is
            // made.
            QVERIFY(QTest::qWaitForWindowExposed(&w));
        }
        QVERIFY(w.database().isOpen());
        ImportCommands *cmd = w.importCommands();

        LoggerFileGenerator::Options big;
        big.deviceType = "TQ152";
        big.channels = 2;
        // 150,000 records of 2 channels make 300,000 values. That gives the timer below time to
        // catch the import at work, and it is the upper bound for firstCount.
        big.records = 150000;
        const QString first = generate(big, "TQ152_big.csv");
        LoggerFileGenerator::Options small = big;
        small.records = 10;
        // A different id makes this a second logger of the same type, with a registration of its
        // own.
        small.id = 2002;
        const QString second = generate(small, "TQ152_small.csv");

        // Register both loggers with the dialog's proposals; "Przerwij" once the first file's
        // records are being written; read the summary.
        QString summary;
        bool pressedBreak = false;
        int dialogsOverPanel = 0;
        DialogAnswerer answer([&](QWidget *widget) {
            // The panel steps aside while a dialog is up.
            if (cmd->panel()->isVisible())
                ++dialogsOverPanel;
            if (auto *dlg = qobject_cast<TfNewPoint *>(widget))
                dlg->accept();
            else if (auto *box = qobject_cast<QMessageBox *>(widget)) {
                // A later message box overwrites an earlier one's text, so the last box shown is
                // the one checked as the summary.
                summary = box->text();
                box->accept();
            }
        });
        QTimer breaker;
        // importFiles() does not return before the run is over, so the button is pressed from a
        // timer, which fires when the import lets events through. A bar value above 0 tells that
        // work has begun.
        connect(&breaker, &QTimer::timeout, this, [&] {
            auto *bar = cmd->panel()->findChildren<QProgressBar *>().last();
            if (!pressedBreak && cmd->running() && bar->value() > 0) {
                // Set before the click, so that a timeout delivered while the click is handled
                // cannot press again.
                pressedBreak = true;
                cmd->panel()->findChild<QPushButton *>("BtnPrzerwij")->click();
            }
        });
        breaker.start(5);
        cmd->importFiles({first, second});
        breaker.stop();
        QVERIFY(pressedBreak);
        QVERIFY(!cmd->panel()->isVisible());
        QCOMPARE(dialogsOverPanel, 0);
        // Each file's result, with the error counts since checksums are verified and logged; the
        // first says that it was stopped and how much of it was kept.
        const QStringList lines = summary.split('\n');
        // Three lines per file: the results stand at 0 and 3, and the first file's checksum count
        // at 1.
        QCOMPARE(lines.size(), 6);
        QVERIFY2(lines[0].startsWith("TQ152_big.csv: Import przerwany, zapisano "), qPrintable(summary));
        // Fields count from 0 between spaces: "TQ152_big.csv:", "Import", "przerwany,",
        // "zapisano", then the number as field 4. Text that is no number gives 0, which the range
        // check below rejects.
        const qint64 firstCount = lines[0].section(' ', 4, 4).toLongLong();
        QVERIFY2(
            lines[0].endsWith(QString(" rekordów (nowe: %1, bez zmian: 0); reszty pliku nie wczytano").arg(firstCount)),
            qPrintable(summary));
        QVERIFY(firstCount > 0 && firstCount < 300000);
        QCOMPARE(lines[1], QString("Wierszy z niepoprawną sumą kontrolną: 0"));
        QCOMPARE(lines[3], QString("TQ152_small.csv: Importowano 10 rekordów (20 wartości; nowe: 20, bez zmian: 0)"));
        // meas has one row per value, so 10 records of 2 channels add 20. The sum holds only if
        // the table was empty before this import.
        QCOMPARE(count(w.database(), "SELECT COUNT(*) FROM meas"), firstCount + 20);
        // The window keeps the folder for the next dialog and the type of the last file.
        QCOMPARE(AppContext::instance().config->readString(Keys::importfolder, QString()),
                 QDir::toNativeSeparators(m_dir.path()) + QDir::separator());
        QCOMPARE(AppContext::instance().currentDeviceType, QString("TQ152"));

        // The check report names both files, in the database folder.
        QFile report(AppContext::instance().databaseFolder() + "crc_raport.txt");
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QByteArray text = report.readAll();
        QVERIFY(text.contains("TQ152_big.csv\r\n"));
        QVERIFY(text.contains("TQ152_small.csv\r\n"));
        // One heading per file, the interrupted one included. The report is read here, before the
        // second import below.
        QCOMPARE(text.count("Raport sprawdzenia pliku: "), 2);

        // A mismatching channel count answered with "Przerwij" stops the rest of the run.
        LoggerFileGenerator::Options three = small;
        // The copy keeps id 2002, registered above with 2 channels, so a file with 3 channels
        // contradicts the registration.
        three.channels = 3;
        three.deviceType = "TQ999";
        const QString mismatching = generate(three, "mismatch.csv");
        DialogAnswerer stop([&](QWidget *widget) {
            if (auto *box = qobject_cast<QMessageBox *>(widget)) {
                if (box->windowTitle() == "Niezgodna liczba kanałów")
                    click(box, "Przerwij");
                else {
                    summary = box->text();
                    box->accept();
                }
            }
        });
        cmd->importFiles({mismatching, second});
        // The second file could be imported in the first run, yet it is listed as aborted too,
        // because the answer ends the whole run. No checksum counts follow either line.
        QCOMPARE(summary, QString("mismatch.csv: Przerwano import\nTQ152_small.csv: Przerwano import"));
    }

    // The folder of the files is kept for the next dialog; a configuration file that takes no
    // writes is told as every other setting's write is, after the import's own summary.
    void aFolderThatCannotBeRememberedIsTold()
    {
        TfMain w;
        // A database of its own keeps the count at the end independent of rows stored by the test
        // before.
        QVERIFY(w.database().OpenBase(m_dir.filePath("remember.sqlite")));
        LoggerFileGenerator::Options o;
        o.deviceType = "TQ152";
        o.records = 3;
        o.id = 3003;
        const QString file = generate(o, "TQ152_remember.csv");
        AppContext &ctx = AppContext::instance();
        std::unique_ptr<TinifilePlus> working = std::move(ctx.config);
        ctx.config = std::make_unique<TinifilePlus>(m_dir.filePath("no/such/folder/Kelvara.ini"));
        // Runs on the early return of a failed check too. The guard is destroyed before w, which
        // was declared earlier, so the window is torn down with the working configuration back in
        // place.
        const auto restore = qScopeGuard([&] { ctx.config = std::move(working); });
        QStringList boxes;
        DialogAnswerer answer([&](QWidget *widget) {
            if (auto *dlg = qobject_cast<TfNewPoint *>(widget))
                dlg->accept();
            else if (auto *box = qobject_cast<QMessageBox *>(widget)) {
                boxes << box->text();
                box->accept();
            }
        });
        w.importCommands()->importFiles({file});
        // Looks for a box with exactly this text among all that were shown, since the import's
        // summary is collected in the same list.
        QVERIFY2(boxes.contains("Błąd zapisu pliku INI"), qPrintable(boxes.join('|')));
        // 3 records gave 6 values, and all are stored: the failed settings write must not undo the
        // import.
        QCOMPARE(count(w.database(), "SELECT COUNT(*) FROM meas"), 6);
    }
};

// QTEST_MAIN supplies main() with the application object that widgets need. The moc include
// follows because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestImportCommand)
#include "tst_importcommand.moc"
