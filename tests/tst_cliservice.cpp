// The scheduled download as a service: which stream each log line goes to, the journal's priority
// in front of it when the stream is the journal's, and the lines in the language of the run.
#include "core/app/servicelog.h"
#include "core/app/translation.h"
#include "core/lan/scheduler.h"
#include "support/loggersimprocess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Any earlier content is replaced, which windowLinesInEnglish relies on when it rewrites two of
// the files made by dataFolder. A failed open is recorded as a test failure, but QVERIFY returns
// from this helper only, not from the calling test.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// Builds the identity in the form systemd uses for JOURNAL_STREAM: device and inode in decimal
// with a colon between, so device 2049 and inode 131 give "2049:131". The file must already exist;
// if stat fails the result is empty, and scheduledPassAsService then leaves the variable unset.
QByteArray fileId(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino));
}

// A file that cannot be opened reads as empty text, so callers have to check for content before
// drawing conclusions from missing lines.
QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The texts of a pass's lines that English runs once showed in Polish.
const QStringList kPolishLines{"Odpowiedź urządzenia",
                               "Odczyt listy plików",
                               "Ilość plików",
                               "Plik 1/",
                               "Start pobierania plików",
                               "Koniec pobierania plików",
                               "Wczytywanie plików do bazy",
                               "Usuwanie plików z urządzenia"};

} // namespace

// The tests share one temporary directory and a case counter. Each call of dataFolder opens a new
// numbered folder, so no run sees the files or database of another.
class TestCliService : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Number of the current case, 1 after the first dataFolder call. Paths built with it
    // afterwards land in the folder that call created, so a test must call dataFolder before
    // forming its own paths.
    int m_case = 0;

    // A data folder with two ticked tasks, "a" on the logger at `port` and "b" on a silent one.
    QString dataFolder(quint16 port, quint16 silentPort)
    {
        // The increment has to come before the storage path below, which uses the same number. The
        // trailing slash is needed because file names are appended directly to the returned
        // string.
        const QString data = m_dir.filePath(QStringLiteral("case%1/data/").arg(++m_case));
        const QString storage = m_dir.filePath(QStringLiteral("case%1/storage").arg(m_case));
        QDir().mkpath(data);
        QDir().mkpath(storage);
        // The section names tie the two files together: "a" and "b" here are the same tasks as in
        // cfglan.ini, where they differ only in their port.
        writeFile(data + "timetable.ini", "[a]\nIP=127.0.0.1\nct=UDP\n[b]\nIP=127.0.0.1\nct=UDP\n");
        writeFile(data + "cfglan.ini", "[a]\nIP=127.0.0.1\nPort=" + QByteArray::number(port)
                                           + "\nState=1\n[b]\nIP=127.0.0.1\nPort=" + QByteArray::number(silentPort)
                                           + "\nState=1\n");
        writeFile(data + "Kelvara.ini", "[Konfiguracja]\ncsvfolder=" + storage.toUtf8() + "\n");
        return data;
    }

private Q_SLOTS:
    // The stream decides the form of a line, the level decides the stream.
    void lineForm_data()
    {
        QTest::addColumn<bool>("journal");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("info, terminal") << false << int(app::LogLevel::Info) << "Start"
                                        << "[t] Start\n"
                                        << "";
        // The number in angle brackets is the syslog priority: 6 for information, 4 for a warning,
        // 3 for an error. The "[t] " stamp is gone in this form.
        QTest::newRow("info, journal") << true << int(app::LogLevel::Info) << "Start"
                                       << "<6>Start\n"
                                       << "";
        QTest::newRow("warning, journal") << true << int(app::LogLevel::Warning) << "Uwaga"
                                          << ""
                                          << "<4>Uwaga\n";
        QTest::newRow("error, terminal") << false << int(app::LogLevel::Error) << "Błąd"
                                         << ""
                                         << "[t] Błąd\n";
        // One call is one line: a name another program stored with control characters cannot
        // start a line that passes for an entry of ours.
        QTest::newRow("line feed in a name, journal")
            << true << int(app::LogLevel::Error) << "Kanał x\n<6>2024-01-01 00:00:00 Start"
            << ""
            << "<3>Kanał x\\x0a<6>2024-01-01 00:00:00 Start\n";
        // The carriage return and the escape sequence would make a terminal go back and erase the
        // line, leaving the forged date at its start. Only the control characters are rewritten;
        // the "[2K" after the escape stays as ordinary text.
        QTest::newRow("carriage return and escape in a name, terminal")
            << false << int(app::LogLevel::Info) << "Urządzenie a\r\x1b[2K01.01.2024 00:00:00 b"
            << "[t] Urządzenie a\\x0d\\x1b[2K01.01.2024 00:00:00 b\n"
            << "";
        // The input holds a literal backslash followed by x0a, then a real tab. The literal one
        // comes out with two backslashes and the tab as \x09 with one, so a reader can tell typed
        // text from an escaped character.
        QTest::newRow("a backslash is doubled, so an escape cannot be faked, terminal")
            << false << int(app::LogLevel::Warning) << "a\\x0ab\tc"
            << ""
            << "[t] a\\\\x0ab\\x09c\n";
    }
    void lineForm()
    {
        QFETCH(bool, journal);
        QFETCH(int, level);
        QFETCH(QString, text);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QString outText, errText;
        QTextStream outStream(&outText), errStream(&errText);
        // The time stamp is a fixed "[t] ", which keeps the expected text independent of the
        // clock. Both flags get the same value, so no row here mixes the two forms;
        // scheduledPassAsService covers a journal on one stream only.
        app::ServiceLog log(outStream, errStream, journal, journal, [](const QString &t) { return "[t] " + t; });
        log.write(app::LogLevel(level), text);
        // Both streams are compared in each row, so a line sent to the wrong one, or to both,
        // fails.
        QCOMPARE(outText, out);
        QCOMPARE(errText, err);
    }

    // kelvara-cli schedule under systemd: JOURNAL_STREAM names the file the journal reads; only
    // a stream that is that file gets priorities and loses the time stamp. The lines follow the
    // language of the run.
    void scheduledPassAsService_data()
    {
        QTest::addColumn<QString>("journal"); // which stream JOURNAL_STREAM names
        QTest::addColumn<QString>("language");
        QTest::newRow("terminal, Polish") << "none"
                                          << "pl";
        QTest::newRow("journal on stdout, English") << "stdout"
                                                    << "en";
        QTest::newRow("journal on stderr, Polish") << "stderr"
                                                   << "pl";
        QTest::newRow("inherited from elsewhere, English") << "elsewhere"
                                                           << "en";
    }
    void scheduledPassAsService()
    {
        QFETCH(QString, journal);
        QFETCH(QString, language);
        // One logger answers and one does not, so a single pass yields information for standard
        // output and errors for standard error.
        LoggerSimProcess sim, silent;
        QVERIFY(sim.start({"--generate", "2", "--records", "5"}));
        QVERIFY(silent.start({"--silent"}));
        const QString data = dataFolder(sim.port(), silent.port());
        const QString outPath = m_dir.filePath(QStringLiteral("case%1/out.txt").arg(m_case));
        const QString errPath = m_dir.filePath(QStringLiteral("case%1/err.txt").arg(m_case));
        // Both files must exist before the program starts, because their identity goes into its
        // environment. Opening them again for output truncates them but keeps the inode, so the
        // identity stays valid.
        writeFile(outPath, {});
        writeFile(errPath, {});
        QByteArray journalStream;
        // With "none" the identity stays empty. With "elsewhere" it is that of a real file that is
        // neither of the two streams, as when a parent process passes its own variable on.
        if (journal == "stdout")
            journalStream = fileId(outPath);
        else if (journal == "stderr")
            journalStream = fileId(errPath);
        else if (journal == "elsewhere")
            journalStream = fileId(data + "Kelvara.ini");

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The test run may itself be a systemd service, and its inherited variable would otherwise
        // reach the program in the "none" case.
        env.remove("JOURNAL_STREAM");
        if (!journalStream.isEmpty())
            env.insert("JOURNAL_STREAM", QString::fromLatin1(journalStream));
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(outPath);
        p.setStandardErrorFile(errPath);
        p.start(TestEnv::program("kelvara-cli"),
                {"--data-dir", data, "--lang", language, "schedule", "--once", "--local-port", "0", "--reply-timeout",
                 "600", "--db", m_dir.filePath(QStringLiteral("case%1/db.sqlite").arg(m_case))});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1); // the silent logger's task failed
        const QStringList out = readAll(outPath).split('\n', Qt::SkipEmptyParts);
        const QStringList err = readAll(errPath).split('\n', Qt::SkipEmptyParts);
        // The loops below would pass on an empty list without checking anything, so both streams
        // must have content first.
        QVERIFY(!out.isEmpty());
        QVERIFY(!err.isEmpty());

        const bool english = language == "en";
        const QString start = (english ? "Download start 127.0.0.1:" : "Start pobierania 127.0.0.1:") + sim.portText();
        const QString noAnswer = english ? "No answer from the device" : "Brak odpowiedzi urządzenia";
        // A stamped line begins with the date; a journal line with its priority and the text.
        const QRegularExpression stamped("^(kelvara-cli: )?\\d");
        // In the journal form the whole line is known and is compared exactly. In the other form
        // the stamp varies, so the search below is for a line ending in a space and the text.
        if (journal == "stdout") {
            QVERIFY2(out.contains("<6>" + start), qPrintable(out.join('\n')));
            for (const QString &line : out)
                QVERIFY2(line.startsWith("<6>"), qPrintable(line));
        } else {
            QVERIFY2(std::any_of(out.cbegin(), out.cend(), [&](const QString &l) { return l.endsWith(" " + start); }),
                     qPrintable(out.join('\n')));
            for (const QString &line : out)
                QVERIFY2(stamped.match(line).hasMatch(), qPrintable(line));
        }
        if (journal == "stderr") {
            QVERIFY2(err.contains("<3>" + noAnswer), qPrintable(err.join('\n')));
            // Warnings share standard error with errors, so priority 4 is accepted beside 3; a 6
            // here would mean information on the wrong stream.
            for (const QString &line : err)
                QVERIFY2(line.startsWith("<3>") || line.startsWith("<4>"), qPrintable(line));
        } else {
            QVERIFY2(
                std::any_of(err.cbegin(), err.cend(), [&](const QString &l) { return l.endsWith(" " + noAnswer); }),
                qPrintable(err.join('\n')));
            // The pattern leaves the program name optional, since standard output is checked with
            // it too; on standard error the name is required as well as the digit after it.
            for (const QString &line : err)
                QVERIFY2(line.startsWith("kelvara-cli: ") && stamped.match(line).hasMatch(), qPrintable(line));
        }
        // Errors stay off standard output, information off standard error.
        QVERIFY(!readAll(outPath).contains(noAnswer));
        QVERIFY(!readAll(errPath).contains(start));

        const QString all = readAll(outPath) + readAll(errPath);
        if (english) {
            for (const char *line :
                 {"Device response 127.0.0.1:", "Reading the file list", "Number of files: 2", "File download started",
                  "File download finished", "Loading files into the database", "Deleting files from the device"})
                QVERIFY2(all.contains(line), line);
            for (const QString &polish : kPolishLines)
                QVERIFY2(!all.contains(polish), qPrintable(polish));
        }
        // A service's log keeps the copy's first progress line (with the size), not the
        // window's running count that replaces it.
        const QString progress = english ? QStringLiteral("File ") : QStringLiteral("Plik ");
        // Both streams are searched together, so a repeat on either one counts. The second file's
        // line may be absent but not repeated.
        QCOMPARE(all.count(progress + "1/2 "), 1);
        QVERIFY(all.count(progress + "2/2 ") <= 1);
    }

    // The window shows the same lines, progress included, in the language chosen.
    void windowLinesInEnglish()
    {
        // The scheduler runs inside the test process here, so the language is selected directly
        // instead of by a command line option.
        QVERIFY(Translation::select("en", TestEnv::binDir()));
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "2", "--records", "5", "--family", "perfile"}));
        const QString data = dataFolder(sim.port(), sim.port());
        // The two rewrites drop task "b", leaving one task on the answering logger; the same port
        // passed twice above therefore has no effect.
        writeFile(data + "cfglan.ini", "[a]\nIP=127.0.0.1\nPort=" + sim.portText().toUtf8() + "\nState=1\n");
        writeFile(data + "timetable.ini", "[a]\nIP=127.0.0.1\n");
        app::JobContext context;
        context.folders.dataFolder = data;
        lan::SchedulerSettings settings;
        settings.storageFolder = m_dir.filePath(QStringLiteral("case%1/storage").arg(m_case));
        settings.localPort = 0;
        settings.timings = lan::ProtocolTimings::forReplyMs(600);
        settings.taskGapMs = 10;
        lan::Scheduler s(context, settings);
        QStringList lines;
        bool ended = false;
        connect(&s, &lan::Scheduler::logged, [&](const QString &text) { lines << text; });
        connect(&s, &lan::Scheduler::ended, [&] { ended = true; });
        // The signals are connected before the start, so lines logged at once are collected too.
        // The wait below runs the event loop that the pass needs to proceed.
        s.start(true);
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        // The lines are already collected, so Polish is restored before the checks; a failing
        // check then does not leave later tests in English.
        Translation::select("pl", TestEnv::binDir());

        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(), [](const QString &l) { return l.startsWith("File 1/2 "); }),
                 qPrintable(lines.join('\n')));
        // These are compared as whole lines, so the scheduler's signal must deliver bare text
        // without stamp or priority.
        for (const char *line : {"Reading the file list", "Number of files: 2", "File download finished",
                                 "Loading files into the database", "Deleting files from the device"})
            QVERIFY2(lines.contains(line), line);
        for (const QString &l : lines)
            for (const QString &polish : kPolishLines)
                QVERIFY2(!l.startsWith(polish), qPrintable(l));
    }
};

// The tests need an event loop for processes and sockets but no display, so they run on a
// QCoreApplication.
QTEST_GUILESS_MAIN(TestCliService)
#include "tst_cliservice.moc"
