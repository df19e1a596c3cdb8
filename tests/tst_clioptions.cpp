// The options the three programs read before a command, the usage lines of the commands and the
// program's name in front of what goes to standard error.
#include "support/programrun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A run of a program of the build with no display to open: whatever answers here needs none.
ProgramRun runWithoutDisplay(const QString &program, const QStringList &args)
{
    return runProgram(program, args, 60000, [](QProcess &p) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        p.setProcessEnvironment(env);
    });
}

QString version()
{
    return QString(KELVARA_VERSION).section('.', 0, 2);
}

} // namespace

class TestCliOptions : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A data folder whose schedule has one task, not ticked: "kelvara-cli schedule" then stops
    // with a message, which shows which data folder and language the run used.
    QString dataFolderWithUntickedTask()
    {
        const QString data = m_dir.filePath(QStringLiteral("untickeddata"));
        QDir().mkpath(data);
        QFile t(data + "/timetable.ini");
        t.open(QIODevice::WriteOnly);
        t.write("[a]\nIP=127.0.0.1\n");
        QFile c(data + "/cfglan.ini");
        c.open(QIODevice::WriteOnly);
        c.write("[a]\nIP=127.0.0.1\nPort=9\nState=0\n");
        return data;
    }

private Q_SLOTS:
    // -h, --help, -v and --version answer on standard output with status 0, before anything else
    // and with no display; wrong use answers on standard error with status 2.
    void topLevelOptions_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out"); // the first line of standard output
        QTest::addColumn<QString>("err"); // the first line of standard error

        const QString cliUsage = "Usage: kelvara-cli [options] COMMAND [ARGS...]";
        QTest::newRow("cli -h") << "kelvara-cli" << QStringList{"-h"} << 0 << cliUsage << "";
        QTest::newRow("cli --help after --lang")
            << "kelvara-cli" << QStringList{"--lang=pl", "--help"} << 0 << cliUsage << "";
        QTest::newRow("cli -v") << "kelvara-cli" << QStringList{"-v"} << 0 << "kelvara-cli " + version() << "";
        QTest::newRow("sim -h") << "kelvara-sim" << QStringList{"-h"} << 0
                                << "Usage: kelvara-sim [options] COMMAND [ARGS...]"
                                << "";
        QTest::newRow("sim --version") << "kelvara-sim" << QStringList{"--version"} << 0 << "kelvara-sim " + version()
                                       << "";
        QTest::newRow("gui -h") << "kelvara" << QStringList{"-h"} << 0 << "Usage: kelvara [options]"
                                << "";
        QTest::newRow("gui -v") << "kelvara" << QStringList{"--lang", "pl", "-v"} << 0 << "kelvara " + version() << "";

        QTest::newRow("cli no command") << "kelvara-cli" << QStringList{} << 2 << ""
                                        << "kelvara-cli: no command given";
        QTest::newRow("cli unknown option") << "kelvara-cli" << QStringList{"--bogus", "db"} << 2 << ""
                                            << "kelvara-cli: Unknown option 'bogus'.";
        QTest::newRow("cli value missing") << "kelvara-cli" << QStringList{"--data-dir"} << 2 << ""
                                           << "kelvara-cli: Missing value after '--data-dir'.";
        QTest::newRow("cli other language") << "kelvara-cli" << QStringList{"--lang=de", "db"} << 2 << ""
                                            << "kelvara-cli: --lang takes pl or en";
        QTest::newRow("cli unknown command") << "kelvara-cli" << QStringList{"frobnicate"} << 2 << ""
                                             << "kelvara-cli: unknown command frobnicate";
        // The simulator keeps no data: it has no data folder to choose.
        QTest::newRow("sim data folder") << "kelvara-sim" << QStringList{"--data-dir=/tmp", "generate"} << 2 << ""
                                         << "kelvara-sim: Unknown option 'data-dir'.";
        QTest::newRow("gui argument") << "kelvara" << QStringList{"--lang=en", "file.db"} << 2 << ""
                                      << "kelvara: unexpected argument file.db";
    }
    void topLevelOptions()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // The desktop program reaches a usage error only after the toolkit started: it gets the
        // offscreen platform for that; help and version must do without.
        const ProgramRun r = code == 0 || program != "kelvara"
                                 ? runWithoutDisplay(program, args)
                                 : runProgram(program, args, 60000, [this](QProcess &p) {
                                       QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                                       env.insert("QT_QPA_PLATFORM", "offscreen");
                                       env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
                                       env.insert("XDG_RUNTIME_DIR", m_dir.path());
                                       p.setProcessEnvironment(env);
                                   });
        QCOMPARE(r.code, code);
        QCOMPARE(r.out.section('\n', 0, 0), out);
        QCOMPARE(r.err.section('\n', 0, 0), err);
        if (code == 2) // and where the help is
            QCOMPARE(r.err.section('\n', 1, 1), program + ": Try \"" + program + " --help\".");
    }

    // Wrong use is told in the language of the run, Qt's own words (an unknown option, a missing
    // value) included, before the command and within it.
    void usageErrorsInTheLanguageOfTheRun_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("err"); // the first two lines of standard error
        const QString data = m_dir.filePath("langdata");
        QTest::newRow("unknown option") << QStringList{"--lang", "pl", "--bogus", "db"}
                                        << "kelvara-cli: Nieznana opcja \"bogus\".\n"
                                           "kelvara-cli: Pomoc: \"kelvara-cli --help\".";
        QTest::newRow("missing value") << QStringList{"--lang=pl", "--data-dir"}
                                       << "kelvara-cli: Brak wartości po \"--data-dir\".\n"
                                          "kelvara-cli: Pomoc: \"kelvara-cli --help\".";
        QTest::newRow("unknown command") << QStringList{"--lang", "pl", "frobnicate"}
                                         << "kelvara-cli: nieznane polecenie frobnicate\n"
                                            "kelvara-cli: Pomoc: \"kelvara-cli --help\".";
        QTest::newRow("command's unknown option")
            << QStringList{"--data-dir", data, "--lang", "pl", "report", "--bogus"}
            << "kelvara-cli report: Nieznana opcja \"bogus\".\n"
               "kelvara-cli: Pomoc: \"kelvara-cli report --help\".";
        QTest::newRow("command's missing value") << QStringList{"--data-dir", data, "--lang", "pl", "import", "--db"}
                                                 << "kelvara-cli import: Brak wartości po \"--db\".\n"
                                                    "kelvara-cli: Pomoc: \"kelvara-cli import --help\".";
        // A command's own wrong-use texts follow the language too.
        QTest::newRow("a command's own text") << QStringList{"--data-dir", data, "--lang", "pl", "device", "format"}
                                              << "kelvara-cli device: oczekiwano list, edit, limits albo delete\n"
                                                 "kelvara-cli: Pomoc: \"kelvara-cli device --help\".";
        QTest::newRow("a command's own text, English")
            << QStringList{"--data-dir", data, "--lang", "en", "report", "--group", "median"}
            << "kelvara-cli report: --group takes none, avg, min or max\n"
               "kelvara-cli: Try \"kelvara-cli report --help\".";
        QTest::newRow("English") << QStringList{"--data-dir", data,     "--lang", "en",  "report",
                                                "--stats",    "--last", "0",      "days"}
                                 << "kelvara-cli report: The number of units of the time range must be from 1 to 100\n"
                                    "kelvara-cli: Try \"kelvara-cli report --help\".";
    }
    void usageErrorsInTheLanguageOfTheRun()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, err);
        const ProgramRun r = runWithoutDisplay("kelvara-cli", args);
        QCOMPARE(r.code, 2);
        QCOMPARE(r.err.section('\n', 0, 1), err);
    }

    // The toolkit's own warnings take the same way: here the one about a missing runtime folder,
    // which Qt gives while the desktop program starts.
    void toolkitWarningsNameTheProgram()
    {
        const ProgramRun r = runProgram("kelvara", {"--lang=en", "file.db"}, 60000, [this](QProcess &p) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("QT_QPA_PLATFORM", "offscreen");
            env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
            env.remove("XDG_RUNTIME_DIR");
            p.setProcessEnvironment(env);
        });
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("kelvara: QStandardPaths: XDG_RUNTIME_DIR not set"), qPrintable(r.err));
        for (const QString &line : r.err.split('\n', Qt::SkipEmptyParts))
            QVERIFY2(line.startsWith("kelvara: "), qPrintable(line));
    }

    // The help lists the commands and the options with their values, which the generated manual
    // pages and the shell completion read.
    void helpListsCommandsAndOptions()
    {
        const ProgramRun r = runWithoutDisplay("kelvara-cli", {"--help"});
        QCOMPARE(r.code, 0);
        for (const char *line : {"  --data-dir <DIR>", "  --lang <pl|en>", "  -h, --help", "  -v, --version",
                                 "Commands:\n", "  schedule [--once]"})
            QVERIFY2(r.out.contains(line), line);
    }

    // The bash completion, generated from the program's own table as the package's build does,
    // offers for each case what the command takes: its sub-commands, the words of a choice, the
    // options of a sub-command that reads its own, files and folders where they are asked for,
    // and nothing where a file name would be wrong. Run in a folder with one file and one folder.
    void completionOffers_data()
    {
        QTest::addColumn<QStringList>("words"); // after the program's name; the last one is completed
        QTest::addColumn<QString>("offered");   // sorted, blank-separated
        QTest::newRow("commands") << QStringList{""}
                                  << "alarms audit db device import lan measurements report schedule verify";
        QTest::newRow("device") << QStringList{"device", ""} << "delete edit limits list";
        QTest::newRow("db") << QStringList{"db", ""} << "backup check compact copy";
        QTest::newRow("alarms") << QStringList{"alarms", ""} << "ack mail settings";
        QTest::newRow("alarms ack: no files") << QStringList{"alarms", "ack", ""} << "";
        QTest::newRow("report --group") << QStringList{"report", "--group", ""} << "avg max min none";
        QTest::newRow("report --per") << QStringList{"report", "--per", ""} << "day hour minute";
        QTest::newRow("report --per=h") << QStringList{"report", "--per=h"} << "hour";
        QTest::newRow("report --last N unit")
            << QStringList{"report", "--last", "7", ""} << "days hours minutes months";
        QTest::newRow("delete --last N unit")
            << QStringList{"measurements", "delete", "--last", "7", ""} << "days hours minutes months";
        QTest::newRow("alarms mail options")
            << QStringList{"alarms", "mail", "--"}
            << "--ca-file --from --help --password-file --server --test --tls --to --user";
        QTest::newRow("alarms mail --tls") << QStringList{"alarms", "mail", "--tls", ""} << "none starttls tls";
        QTest::newRow("device options") << QStringList{"device", "list", "--d"} << "--db --delay";
        QTest::newRow("import files") << QStringList{"import", "--crc", ""} << "afile.csv afolder";
        QTest::newRow("db backup file") << QStringList{"db", "backup", ""} << "afile.csv afolder";
        QTest::newRow("db check: no files") << QStringList{"db", "check", ""} << "";
        QTest::newRow("lan --archive folder") << QStringList{"lan", "copy", "--archive", ""} << "afolder";
        QTest::newRow("--db file") << QStringList{"report", "--db", "a"} << "afile.csv afolder";
        QTest::newRow("--lang") << QStringList{"--lang", ""} << "en pl";
        QTest::newRow("program options") << QStringList{"--"} << "--data-dir --help --lang --version";
    }
    void completionOffers()
    {
        QFETCH(QStringList, words);
        QFETCH(QString, offered);
        const QString bashCompletion = QStringLiteral("/usr/share/bash-completion/bash_completion");
        QVERIFY2(QFile::exists(bashCompletion),
                 "the bash-completion package is missing (scripts/setup.sh installs it)");
        const QString script = m_dir.filePath(QStringLiteral("completion.bash"));
        if (!QFile::exists(script)) {
            QProcess gen;
            gen.start(QStringLiteral("bash"),
                      {QStringLiteral(KELVARA_SOURCE_DIR "/packaging/gendocs.sh"), QStringLiteral("--completion"),
                       TestEnv::program("kelvara-cli"), script});
            QVERIFY(gen.waitForFinished(60000));
            QVERIFY2(gen.exitCode() == 0 && QFile::exists(script), gen.readAllStandardError().constData());
        }
        const QString folder = m_dir.filePath(QStringLiteral("completionfolder"));
        QVERIFY(QDir().mkpath(folder + "/afolder"));
        QFile file(folder + "/afile.csv");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The words go in as positional parameters: no quoting of them in the script.
        const QString driver =
            QStringLiteral("source %1 && source %2 && cd %3 || exit 9\n"
                           "COMP_WORDS=(kelvara-cli \"$@\"); COMP_CWORD=$#\n"
                           "COMP_LINE=\"${COMP_WORDS[*]}\"; COMP_POINT=${#COMP_LINE}\n"
                           "_kelvara_cli kelvara-cli \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD-1]}\"\n"
                           "printf '%s\\n' \"${COMPREPLY[@]}\"\n");
        QProcess bash;
        bash.start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), driver.arg(bashCompletion, script, folder),
                                                       QStringLiteral("driver")}
                                               + words);
        QVERIFY(bash.waitForFinished(60000));
        QCOMPARE(bash.exitCode(), 0);
        QStringList got = QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        got.sort();
        QCOMPARE(got.join(' '), offered);
    }

    // The completion's table lists no option that --help does not, and the help every one.
    void completionTableMatchesHelp()
    {
        const ProgramRun table = runWithoutDisplay("kelvara-cli", {"--completion-table"});
        QCOMPARE(table.code, 0);
        QVERIFY(!runWithoutDisplay("kelvara-cli", {"--help"}).out.contains("completion-table"));
        int checked = 0;
        for (const QString &line : table.out.split('\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split('\t');
            if (f.value(0) != "option" || f.value(1) == "-")
                continue;
            const QStringList command = f.value(1).split('/');
            const ProgramRun help = runProgram("kelvara-cli", command + QStringList{"--help"});
            QVERIFY2(help.out.contains(QStringLiteral("  ") + f.value(2)) || help.out.contains(", " + f.value(2)),
                     qPrintable(line));
            ++checked;
        }
        QVERIFY(checked > 50);
    }

    // --data-dir and --lang take their value after a blank or an equals sign alike; the run uses
    // that data folder and that language.
    void dataFolderAndLanguageOfTheRun_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        const QString data = dataFolderWithUntickedTask();
        QTest::newRow("equals, Polish") << QStringList{"--data-dir=" + data, "--lang=pl"}
                                        << "Zaznacz w harmonogramie zadania do pobierania";
        QTest::newRow("blank, English") << QStringList{"--data-dir", data, "--lang", "en"}
                                        << "Tick the tasks to download in the schedule";
    }
    void dataFolderAndLanguageOfTheRun()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        const ProgramRun r = runProgram("kelvara-cli", options + QStringList{"schedule", "--once"});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    // A command's usage line names the program and the command, not the path it was started by.
    void commandUsageNamesTheCommand_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("usage");
        QTest::newRow("import") << "kelvara-cli" << QStringList{"import", "--help"}
                                << "Usage: kelvara-cli import [options] FILE...";
        QTest::newRow("report") << "kelvara-cli" << QStringList{"report", "-h"}
                                << "Usage: kelvara-cli report [options] [UNIT]";
        QTest::newRow("generate") << "kelvara-sim" << QStringList{"generate", "--help"}
                                  << "Usage: kelvara-sim generate [options]";
    }
    void commandUsageNamesTheCommand()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QString, usage);
        const ProgramRun r = runProgram(program, args);
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.section('\n', 0, 0), usage);
    }

    // Every line on standard error begins with the program's name, once.
    void standardErrorNamesTheProgram_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("firstLine");
        const QString data = m_dir.filePath("errdata");
        QTest::newRow("command's usage error") << "kelvara-cli" << QStringList{"import", "--bogus", "x.csv"}
                                               << "kelvara-cli import: Unknown option 'bogus'.";
        QTest::newRow("command's message")
            << "kelvara-cli" << QStringList{"--data-dir", data, "--lang", "pl", "verify", m_dir.filePath("none.csv")}
            << "kelvara-cli: Nie ma takiego pliku: " + m_dir.filePath("none.csv");
        QTest::newRow("simulator") << "kelvara-sim" << QStringList{"generate", "--order", "sideways"}
                                   << "kelvara-sim: generate: --order must be bytes, digits or mixed";
    }
    void standardErrorNamesTheProgram()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QString, firstLine);
        const ProgramRun r = runProgram(program, args);
        QVERIFY(r.code > 0);
        QVERIFY(!r.err.isEmpty());
        QCOMPARE(r.err.section('\n', 0, 0), firstLine);
        for (const QString &line : r.err.split('\n', Qt::SkipEmptyParts)) {
            QVERIFY2(line.startsWith(program + ": ") || line.startsWith(program + " "), qPrintable(line));
            QVERIFY2(!line.startsWith(program + ": " + program), qPrintable(line));
        }
    }
};

QTEST_GUILESS_MAIN(TestCliOptions)
#include "tst_clioptions.moc"
