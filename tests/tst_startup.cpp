// Start-up: where the program finds its folders and configuration, what it prepares on a
// first start, and the main window it opens.
#include "core/app/appcontext.h"
#include "core/app/datafolderlock.h"
#include "core/app/startup.h"
#include "core/app/userstore.h"
#include "core/db/database.h"
#include "support/dialoganswerer.h"
#include "support/programrun.h"
#include "support/testenv.h"
#include "ui/devicetree.h"
#include "ui/fileopener.h"
#include "ui/secondstart.h"
#include "ui/tfmain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// Checks start-up from both ends: by calling the resolver, template and lock code directly, and by
// running the built programs as child processes. Tests that open the main window first call
// Startup::run with options pointing into a temporary folder, because the window works on the
// folders, database and language set there. Message boxes are answered by a DialogAnswerer that
// must exist before the action that raises them, and the tests compare the texts it collected
// afterwards. Paths are built from a new QTemporaryDir in nearly every test, so what one test
// writes does not decide the result of the next.
class TestStartup : public QObject
{
    Q_OBJECT

    static void writeFile(const QString &path, const QByteArray &data)
    {
        // QFile::open creates the file but not its folders, so the parent path is made first.
        // Callers rely on this to create whole trees with a single call.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A failed QVERIFY returns only from this helper. The failure is recorded, but the calling
        // test goes on to its next line.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    // A started program in English, with its data in the temporary folder.
    static void startEnglish(const QTemporaryDir &tmp)
    {
        StartupOptions o = Startup::defaultOptions();
        o.programFolder = TestEnv::binDir();
        o.documentsFolder = tmp.filePath("docs");
        // The data folder is given outright, so the start does not depend on a configuration file
        // lying beside the built programs.
        o.dataDirOverride = tmp.filePath("data");
        o.langOverride = "en";
        Startup::run(o);
    }

private Q_SLOTS:
    void folderRules_data()
    {
        // An empty startIni means that no file is written at all, not that an empty file exists.
        QTest::addColumn<QByteArray>("startIni");
        QTest::addColumn<bool>("iniInProgram");
        QTest::addColumn<bool>("iniInData");
        QTest::addColumn<QString>("product");    // relative to the temp root
        QTest::addColumn<QString>("configFile"); // relative to the temp root
        QTest::newRow("no start.ini, program folder is the product") << QByteArray() << false << true << "prog/"
                                                                     << "prog/LOG/Kelvara.ini";
        // The folder in start.ini ends without a slash, yet the product folder is expected as
        // "Pomiary/". Code that appends "LOG/" to it relies on that slash.
        QTest::newRow("VarnekFolder without trailing separator")
            << QByteArray("[options]\nVarnekFolder=@ROOT@/Pomiary\n") << false << true << "Pomiary/"
            << "Pomiary/LOG/Kelvara.ini";
        // Both configuration files exist here. The one beside the program is chosen as the
        // configuration file, while the data folder remains prog/LOG/.
        QTest::newRow("Kelvara.ini in the program folder wins") << QByteArray() << true << true << "prog/"
                                                                << "prog/Kelvara.ini";
        // Only the configuration and data go to the documents folder. The product folder is still
        // prog/, and so are the archive and devicecfg paths derived from it.
        QTest::newRow("nothing anywhere: documents") << QByteArray() << false << false << "prog/"
                                                     << "docs/Varnek/LOG/Kelvara.ini";
    }
    void folderRules()
    {
        QFETCH(QByteArray, startIni);
        QFETCH(bool, iniInProgram);
        QFETCH(bool, iniInData);
        QFETCH(QString, product);
        QFETCH(QString, configFile);
        QTemporaryDir tmp;
        const QString root = tmp.path() + '/';
        QDir().mkpath(root + "prog");
        // @ROOT@ can be filled in only now, since the temporary path is not known when the rows
        // are built. QFETCH made a local copy, so replacing in place leaves the table row as it
        // was.
        if (!startIni.isEmpty())
            writeFile(root + "prog/start.ini", startIni.replace("@ROOT@", tmp.path().toUtf8()));
        if (iniInProgram)
            writeFile(root + "prog/Kelvara.ini", "[Konfiguracja]\nLang=pl\n");
        // Written under the expected product folder, so in the VarnekFolder row this lands in
        // Pomiary/LOG/ and also creates the folder that start.ini names.
        if (iniInData)
            writeFile(root + product + "LOG/Kelvara.ini", "[Konfiguracja]\nLang=en\n");

        const AppFolders f = FolderResolver::resolve(root + "prog", root + "docs");
        QCOMPARE(f.productFolder, root + product);
        QCOMPARE(f.configFile, root + configFile);
        // Holds in the documents row too: data goes to docs/Varnek/LOG/, but the archive is
        // prog/LOG/archiwum.
        QCOMPARE(f.archiveFolder, root + product + "LOG/archiwum");
        QCOMPARE(f.deviceCfgFolder, root + product + "devicecfg/");
        if (!iniInProgram && !iniInData) {
            // The documents folder is created and recorded as the data folder.
            QCOMPARE(f.dataFolder, root + "docs/Varnek/LOG/");
            QVERIFY(QFileInfo(f.dataFolder).isDir());
            // Read back from the file rather than from the result, which proves that resolve
            // itself wrote DataPath. The next start can then find the same folder.
            QCOMPARE(TinifilePlus(f.configFile).readString("Konfiguracja", "DataPath", ""), f.dataFolder);
        } else {
            QCOMPARE(f.dataFolder, root + product + "LOG/");
        }
    }

    // DataPath moves the data folder alone. The value is written without a final slash and comes
    // back as "elsewhere/", while the archive keeps its place under the program folder.
    void dataPathReplacesDataFolder()
    {
        QTemporaryDir tmp;
        const QString root = tmp.path() + '/';
        writeFile(root + "prog/Kelvara.ini", "[Konfiguracja]\nDataPath=" + root.toUtf8() + "elsewhere\n");
        const AppFolders f = FolderResolver::resolve(root + "prog", root + "docs");
        QCOMPARE(f.dataFolder, root + "elsewhere/");
        QCOMPARE(f.archiveFolder, root + "prog/LOG/archiwum");
    }

    // An installed program has no data beside its program file: it reads the shared data and
    // the manuals where the package put them, the machine's start.ini from the configuration
    // folder, and keeps what it writes (data, downloads) in the user's folders.
    void installedProgramFindsItsFiles_data()
    {
        // The first three columns describe the situation on disk and on the command line; the
        // other five are the folders expected from it.
        QTest::addColumn<bool>("dataBesideProgram");
        QTest::addColumn<QByteArray>("machineStartIni");
        QTest::addColumn<bool>("dataDirGiven");
        QTest::addColumn<QString>("program"); // all relative to the temp root
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("manuals");
        QTest::newRow("installed, defaults") << false << QByteArray() << false << "usr/share/kelvara/"
                                             << "usr/share/kelvara/"
                                             << "docs/Varnek/LOG/"
                                             << "docs/Varnek/LOG/archiwum"
                                             << "usr/share/doc/kelvara/";
        // Unlike DataPath in the configuration file, a data folder given by the caller takes the
        // archive along: "given" yields given/ and given/archiwum.
        QTest::newRow("installed, --data-dir") << false << QByteArray() << true << "usr/share/kelvara/"
                                               << "usr/share/kelvara/"
                                               << "given/"
                                               << "given/archiwum"
                                               << "usr/share/doc/kelvara/";
        // The product folder moves to srv/varnek/, and data and archive follow it. The program
        // folder and the manuals stay in the installed places.
        QTest::newRow("installed, machine start.ini names the product folder")
            << false << QByteArray("[options]\nVarnekFolder=@ROOT@/srv/varnek\n") << false << "usr/share/kelvara/"
            << "srv/varnek/"
            << "srv/varnek/LOG/"
            << "srv/varnek/LOG/archiwum"
            << "usr/share/doc/kelvara/";
        // Same start.ini as in the row before; the only difference is a devices.xml in usr/bin.
        // That alone turns the program, product and manual folders back to usr/bin/.
        QTest::newRow("data beside the program: the machine's start.ini is not read")
            << true << QByteArray("[options]\nVarnekFolder=@ROOT@/srv/varnek\n") << false << "usr/bin/"
            << "usr/bin/"
            << "docs/Varnek/LOG/"
            << "usr/bin/LOG/archiwum"
            << "usr/bin/";
    }
    void installedProgramFindsItsFiles()
    {
        QFETCH(bool, dataBesideProgram);
        QFETCH(QByteArray, machineStartIni);
        QFETCH(bool, dataDirGiven);
        QFETCH(QString, program);
        QFETCH(QString, product);
        QFETCH(QString, data);
        QFETCH(QString, archive);
        QFETCH(QString, manuals);
        QTemporaryDir tmp;
        const QString root = tmp.path() + '/';
        QDir().mkpath(root + "usr/bin");
        // Made for every row, so the last row cannot pass merely because srv/varnek/LOG is absent:
        // the folder is there and must still not be chosen.
        QDir().mkpath(root + "srv/varnek/LOG");
        writeFile(root + "usr/share/kelvara/devices.xml", "<devices/>");
        if (dataBesideProgram)
            writeFile(root + "usr/bin/devices.xml", "<devices/>");
        if (!machineStartIni.isEmpty())
            writeFile(root + "etc/kelvara/start.ini", machineStartIni.replace("@ROOT@", tmp.path().toUtf8()));
        // The layout is passed in, so the test works on folders below the temporary root and not
        // on those of an installation on this machine. The order is shared data, manuals,
        // configuration.
        const InstallLayout layout{root + "usr/share/kelvara/", root + "usr/share/doc/kelvara/", root + "etc/kelvara/"};

        // A null QString stands for "no folder given"; the rows without --data-dir then expect the
        // ordinary rules to apply.
        const AppFolders f =
            FolderResolver::resolve(root + "usr/bin", root + "docs", dataDirGiven ? root + "given" : QString(), layout);
        QCOMPARE(f.programFolder, root + program);
        QCOMPARE(f.productFolder, root + product);
        QCOMPARE(f.dataFolder, root + data);
        QCOMPARE(f.archiveFolder, root + archive);
        QCOMPARE(f.manualFolder, root + manuals);
        QCOMPARE(f.deviceCfgFolder, root + product + "devicecfg/");
    }

    // The simulator writes as many values per record as the shared devices.xml describes for the
    // type, installed or not; otherwise the importer refuses every record of its files.
    void installedSimulatorReadsTheSharedDevicesXml()
    {
        QTemporaryDir tmp;
        const QString root = tmp.path() + '/';
        QDir().mkpath(root + "usr/bin");
        QVERIFY(QFile::copy(TestEnv::program("kelvara-sim"), root + "usr/bin/kelvara-sim"));
        // The copy is started as a process below, so its owner needs the right to execute it.
        QFile::setPermissions(root + "usr/bin/kelvara-sim", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(root + "usr/share/kelvara");
        QVERIFY(QFile::copy(TestEnv::sourceDir() + "data/devices.xml", root + "usr/share/kelvara/devices.xml"));

        // Returns the whole CSV file, or a short text in its place when the run fails. The caller
        // compares bytes, so the reason for a failure appears in the test's output.
        const auto firstRecord = [&](const QString &program, const QString &out) {
            QProcess p;
            p.start(program, {"generate", "--type", "TQ151", "--records", "1", "--out", out + "/f.csv"});
            // The time limit keeps a hanging simulator from blocking the test run; running out of
            // time counts as a failure like a non-zero exit code.
            if (!p.waitForFinished(30000) || p.exitCode() != 0)
                return QByteArray("failed: ") + p.readAllStandardError();
            QFile f(out + "/f.csv");
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("no file");
        };
        QDir().mkpath(root + "a");
        QDir().mkpath(root + "b");
        const QByteArray fromBuildTree = firstRecord(TestEnv::program("kelvara-sim"), root + "a");
        // Needed before the comparison: two runs that both returned "no file" would be equal and
        // pass.
        QVERIFY2(fromBuildTree.contains("TQ151"), fromBuildTree.constData());
        // Requires the two runs to agree byte for byte, so the simulator's output for the same
        // arguments must not change from run to run.
        QCOMPARE(firstRecord(root + "usr/bin/kelvara-sim", root + "b"), fromBuildTree);
    }

    void installLayoutIsSeenFromTheProgramFile()
    {
        // Folders are taken relative to the program's own: from /opt/x/usr/bin the prefix
        // /opt/x/usr is kept and share/ replaces bin. A package unpacked under another prefix thus
        // finds its own files.
        const InstallLayout l = InstallLayout::of("/opt/x/usr/bin");
        QCOMPARE(l.dataFolder, QString("/opt/x/usr/share/kelvara/"));
        QCOMPARE(l.manualFolder, QString("/opt/x/usr/share/doc/kelvara/"));
    }

    void templatesCreatedOnceAndListedByName()
    {
        QTemporaryDir tmp;
        const QString folder = tmp.path() + "/template/head/";
        // The folder does not exist yet, so this call has to create it as well as the file. The
        // returned names carry no extension.
        QCOMPARE(Startup::ensureTemplates(folder, "Nagłówek", "head1.txt"), QStringList{"head1"});
        QFile f(folder + "head1.txt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Read as UTF-8 because the text has Polish letters; trimmed() lets the file end with a
        // line break.
        QCOMPARE(QString::fromUtf8(f.readAll()).trimmed(), QString("Nagłówek"));
        writeFile(folder + "b.txt", "x");
        writeFile(folder + "a.txt", "y");
        // b.txt was written before a.txt, so the order a, b, head1 shows sorting by name. Files
        // put there by the user are listed along with the one created at first.
        QCOMPARE(Startup::ensureTemplates(folder, "unused", "head1.txt"), (QStringList{"a", "b", "head1"}));
    }

    void mainWindowOnEmptyDataFolder()
    {
        QTemporaryDir tmp;
        StartupOptions o = Startup::defaultOptions();
        o.programFolder = TestEnv::binDir();
        o.documentsFolder = tmp.filePath("docs");
        o.dataDirOverride = tmp.filePath("data");
        Startup::run(o);
        // The first activation announces the new, empty database file in a message box.
        QStringList told;
        // Must be in place before the window is shown: the message box waits for an answer, and
        // without one the test would stand still.
        DialogAnswerer answer([&](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w))
                told << box->text();
            w->close();
        });
        TfMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w) || w.isVisible());
        QVERIFY(w.firstActivationDone());
        // Exactly one box, so any further message on a first start fails the test.
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith("Database file missing: "), qPrintable(told.first()));
        QVERIFY(QFile::exists(tmp.filePath("data/kelvara.sqlite")));
        QVERIFY(QFile::exists(tmp.filePath("data/template/head/head1.txt")));
        QVERIFY(QFile::exists(tmp.filePath("data/template/footer/footer1.txt")));
        QCOMPARE(w.pages()->count(), 5); // the fifth: "Alarmy"
        QCOMPARE(w.pages()->currentIndex(), 0);
        // With no logger in the database, the chart area says what to do first, in the
        // captions of the buttons it names; once the tree has a logger it steps aside.
        QWidget *hint = w.firstStepsHint();
        // Polled, because the hint may appear only after the event loop has run.
        QTRY_VERIFY(hint->isVisible());
        const QString steps = qobject_cast<QLabel *>(hint)->text();
        QVERIFY2(steps.contains("“Load files”") && steps.contains("“Run”"), qPrintable(steps));
        // The device row and its channel are put straight into the window's own database; the tree
        // knows nothing of them until LoadTree reads the tables again.
        w.database().exec("INSERT INTO devices VALUES (1001, 'TQ151', 'Piec');"
                          "INSERT INTO channels (devid, channel, name) VALUES (1001, 1, 'T')");
        QVERIFY(w.deviceTree()->LoadTree());
        // Checked without waiting, so LoadTree has to hide the hint before it returns.
        QVERIFY(!hint->isVisible());
        // English is the default language, and the page captions are translated.
        QCOMPARE(w.pages()->tabText(0), QString("Reports"));
        QCOMPARE(w.languageBox()->currentText(), QString("English"));
        QVERIFY(w.windowTitle().startsWith("Kelvara RQ7 "));
        QVERIFY(UserStore::contains("sec"));
        QVERIFY(UserStore::contains("sap"));
        w.close();
        // The window state is read only after close(), which is when the window is expected to
        // have stored it.
        QCOMPARE(TinifilePlus(tmp.filePath("data/Kelvara.ini")).readString("fMain", "State", ""), QString("Normal"));
    }

    // Help and "show the report" open a file with the system's viewer; where none is
    // installed, or the file is missing, the user is told instead of nothing happening.
    void openingAFileSaysWhyItFailed_data()
    {
        // The message column holds @FILE@ where the path belongs, since each run has its own
        // temporary folder.
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<bool>("viewerOpens");
        QTest::addColumn<QString>("message"); // empty: no message
        QTest::newRow("viewer opens it") << true << true << QString();
        QTest::newRow("no viewer installed")
            << true << false
            << QString("The file cannot be opened: @FILE@\n\nNo program that shows files of this kind is installed. "
                       "Install one, or open the file yourself from its folder.");
        // The viewer would succeed here, so the empty list of opened files shows that a missing
        // file is noticed before the viewer is asked.
        QTest::newRow("file missing") << false << true << QString("File not found: @FILE@");
    }
    void openingAFileSaysWhyItFailed()
    {
        QFETCH(bool, fileExists);
        QFETCH(bool, viewerOpens);
        QFETCH(QString, message);
        QTemporaryDir tmp;
        startEnglish(tmp);
        const QString file = tmp.filePath("manual_kelvara_en.pdf");
        if (fileExists)
            writeFile(file, "%PDF-1.4\n");
        QStringList opened;
        // Takes the place of the system's viewer: it records the path and answers as the row says,
        // so no real program is started.
        FileOpener::setSystemOpener([&](const QUrl &url) {
            opened << url.toLocalFile();
            return viewerOpens;
        });
        QStringList shown;
        DialogAnswerer answer([&](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                shown << box->text();
                box->accept();
            }
        });
        const bool ok = FileOpener::open(nullptr, file);
        // Taken out before the checks, because a failed QCOMPARE leaves the function at once and
        // the lambda refers to local variables that would then be gone.
        FileOpener::setSystemOpener({});
        QCOMPARE(ok, fileExists && viewerOpens);
        // The viewer is asked once if the file exists, whether or not it then succeeds, and not at
        // all otherwise.
        QCOMPARE(opened, fileExists ? QStringList{file} : QStringList{});
        QCOMPARE(shown, message.isEmpty() ? QStringList{} : QStringList{QString(message).replace("@FILE@", file)});
    }

    void helpWithoutViewerSaysSo()
    {
        QTemporaryDir tmp;
        startEnglish(tmp);
        // Set after the start and before the window is built, so that Help looks in the temporary
        // folder, where the manual written next is the one it finds.
        AppContext::instance().folders.manualFolder = tmp.filePath("prog") + '/';
        writeFile(tmp.filePath("prog/manual_kelvara_en.pdf"), "%PDF-1.4\n");
        FileOpener::setSystemOpener([](const QUrl &) { return false; });
        QStringList shown;
        DialogAnswerer answer([&](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                shown << box->text();
                box->accept();
            }
        });
        TfMain w;
        // Looked up by object name, so renaming the button in the window breaks this test. The
        // check that follows guards the click against a null pointer.
        auto *help = w.findChild<QToolButton *>("BtnHelp");
        QVERIFY(help);
        // click() runs the handler before it returns, message box included, so the collected text
        // can be checked right away.
        help->click();
        FileOpener::setSystemOpener({});
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.at(0).startsWith("The file cannot be opened: " + tmp.filePath("prog/manual_kelvara_en.pdf")),
                 qPrintable(shown.at(0)));
    }

    // A window started on a data folder another program holds asks first; "No" does not start.
    void aSecondStartOnADataFolderAsks()
    {
        QTemporaryDir tmp;
        // Held by pointer so that the lock can be released in the middle of the test while the
        // temporary folder lives on.
        auto first = std::make_unique<app::DataFolderLock>();
        QVERIFY(first->take(tmp.path()));
        // "No" comes first and "Yes" second, with the first lock held throughout. A yes therefore
        // lets the window start although the folder is still taken.
        for (const bool yes : {false, true}) {
            QStringList asked;
            DialogAnswerer answer([&](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                asked << box->text();
                box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
            });
            // New in each pass, so a lock obtained after "Yes" is gone before the checks that
            // follow the loop.
            app::DataFolderLock second;
            QCOMPARE(confirmDataFolder(nullptr, tmp.path(), second), yes);
            QCOMPARE(asked.size(), 1);
            // It names the folder and the program that holds it.
            QVERIFY2(asked.first().contains(QDir::toNativeSeparators(tmp.path())), qPrintable(asked.first()));
            // Both locks belong to this one process, so the holder named in the question is the
            // test's own PID.
            QVERIFY2(asked.first().contains("PID " + QString::number(QCoreApplication::applicationPid())),
                     qPrintable(asked.first()));
        }
        // Once the first program has ended, the folder is taken without a word (a question now
        // would end the test: no answerer is left).
        first.reset();
        app::DataFolderLock next;
        QVERIFY(confirmDataFolder(nullptr, tmp.path(), next));
    }

    void languageChangeIsStoredForNextStart()
    {
        QTemporaryDir tmp;
        StartupOptions o = Startup::defaultOptions();
        o.programFolder = TestEnv::binDir();
        o.dataDirOverride = tmp.filePath("data");
        o.langOverride = "pl";
        Startup::run(o);
        TfMain w;
        QCOMPARE(w.pages()->tabText(0), QString("Raporty"));
        QCOMPARE(w.languageBox()->currentText(), QString("Polski"));
        QStringList told;
        DialogAnswerer answer([&](QWidget *shown) {
            if (auto *box = qobject_cast<QMessageBox *>(shown))
                told << box->text();
            shown->close();
        });
        // Index 1 is English, as the stored "en" below shows. The change is handled inside this
        // call, so the message has been answered by the time it returns.
        w.languageBox()->setCurrentIndex(1);
        QCOMPARE(told, QStringList{QStringLiteral("Język zostanie zmieniony po restarcie programu")});
        // The start was forced to Polish by langOverride, yet the choice made in the window is
        // what gets written to the file.
        QCOMPARE(TinifilePlus(tmp.filePath("data/Kelvara.ini")).readString("Konfiguracja", "Lang", ""), QString("en"));
        QCOMPARE(w.pages()->tabText(0), QString("Raporty")); // nothing changes until the next start
    }

    // Help and version answer on standard output with success, with no display to open.
    void helpAndVersionNeedNoDisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("help") << "--help"
                              << "Usage: kelvara [options]";
        QTest::newRow("version") << "--version"
                                 << "kelvara " + QString(KELVARA_VERSION).section('.', 0, 2);
    }
    void helpAndVersionNeedNoDisplay()
    {
        QFETCH(QString, option);
        QFETCH(QString, firstLine);
        // Polish is asked for as well, yet the expected usage line is the English one.
        const ProgramRun r = runProgram("kelvara", {"--lang", "pl", option}, 30000, [](QProcess &p) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // QT_QPA_PLATFORM goes too: a test run that sets it to "offscreen" would otherwise
            // hand the child a working platform and hide an attempt to open a display.
            for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                env.remove(name);
            p.setProcessEnvironment(env);
        });
        // Compared first, so that a complaint about a missing display is printed in full instead
        // of only a wrong exit code.
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.section('\n', 0, 0), firstLine);
    }

    void programsStartWithDataDir()
    {
        QTemporaryDir tmp;
        QProcess cli;
        cli.start(TestEnv::program("kelvara-cli"), {"--version"});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        // Only the first five characters of the version are compared, as a prefix of the output.
        QVERIFY(cli.readAllStandardOutput().startsWith("kelvara-cli " + QByteArray(KELVARA_VERSION).left(5)));

        QProcess gui;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Sends the user's settings into the temporary folder, so the run neither finds nor
        // changes the real ones of whoever runs the tests.
        env.insert("XDG_CONFIG_HOME", tmp.filePath("config"));
        gui.setProcessEnvironment(env);
        gui.start(TestEnv::program("kelvara"), {"--data-dir", tmp.filePath("d")});
        QVERIFY(gui.waitForStarted());
        // The program goes on running after its start, so its progress is followed by the files it
        // leaves: the footer template first, then the settings file.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(tmp.filePath("d/template/footer/footer1.txt")), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(tmp.filePath("config/Korvan/Kelvara.conf")), 20000);
        // The program is ended from outside, and waiting for that end makes sure it no longer
        // writes when the settings are read and the folder is removed.
        gui.kill();
        gui.waitForFinished();
        QSettings store(tmp.filePath("config/Korvan/Kelvara.conf"), QSettings::IniFormat);
        QVERIFY(store.contains("sec"));
        QVERIFY(store.contains("sap"));
    }
};

// Supplies the QApplication that the windows and message boxes in these tests need.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
