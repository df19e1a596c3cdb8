// The loggers' UDP protocol engine against kelvara-sim on 127.0.0.1, with shortened timings.
#include "core/lan/downloadsplitter.h"
#include "core/lan/loggerpasswordcheck.h"
#include "core/lan/passwordprompt.h"
#include "core/lan/protocolengine.h"
#include "sim/support/loggerfilegenerator.h"
#include "support/fasttimings.h"
#include "support/filesizelimit.h"
#include "support/loggersimprocess.h"
#include "support/withoutbindright.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

using lan::ProtocolEngine;

namespace {

// Answers the password dialog from a script; an exhausted script cancels.
class ScriptedPrompt : public lan::PasswordPrompt
{
public:
    // Taken from the front, one entry per attempt. A single dialog may use up several: in
    // wrongPasswordsWaitLongerEachTime one call consumes all four. A test that expects a second
    // dialog must fill the list again.
    QStringList answers;
    // Counts dialogs opened, not passwords tried, so three wrong answers followed by a right one
    // still make 1.
    int asked = 0;
    // One entry per rejected password, at the same index as the measured time in waited. An
    // accepted password adds to neither list.
    QList<int> penalties;
    QList<qint64> waited;
    // Plays the whole dialog in one call: submits answers until one is accepted, and sits out the
    // penalty after each rejection. The return value tells the engine whether to go on with the
    // list (true) or to abandon it (false).
    bool askLoggerPassword(lan::LoggerPasswordCheck &check) override
    {
        ++asked;
        while (!answers.isEmpty()) {
            if (check.submit(answers.takeFirst()))
                return true;
            // Read after the failed submit and before the wait, so the value noted is the one that
            // this very attempt is about to cost.
            penalties << check.penaltyMs();
            QElapsedTimer t;
            t.start();
            check.waitPenalty();
            waited << t.elapsed();
        }
        return false;
    }
};

// A file that cannot be opened reads as empty, just like a file with no content. Where absence
// itself matters, as in copyFramingEdgeCases, the test asks QFile::exists instead of comparing
// bytes.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A logger on this machine.
lan::LoggerTarget local(const QString &port)
{
    // Takes the target without looking at the parse result, so it suits only ports known to be
    // well formed, such as a simulator's own port text. Tests of bad input call parseTarget
    // themselves.
    return lan::parseTarget(QStringLiteral("127.0.0.1"), port).target;
}

// The text of the last notice a spy caught; empty when it caught none.
QString lastText(const QSignalSpy &notices)
{
    // Reads the first argument of the last recorded emission, so the spy has to watch a signal
    // whose first argument is an EngineNotice. Since no emission also gives an empty string,
    // comparing with an empty text checks that nothing was reported.
    return notices.isEmpty() ? QString() : notices.last().first().value<lan::EngineNotice>().text();
}

// Returns void because QVERIFY leaves the function with a plain return. On failure only this
// helper is left: the test is marked as failed, but its caller carries on with the next statement.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Each private slot is run as a test, and a slot with a _data partner once per row. The usual
// course is to start a simulator process, list it, attach signal spies, start an operation and
// wait on a spy, which runs the event loop the engine needs. Results are then checked from three
// sides: the engine's signals and state, the commands the simulator received, and the files that
// DownloadSplitter cuts out of the engine's temporary download file.
class TestLanProtocol : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProtocolEngine> engine;
    // The engine is given a pointer to this object, so it has to outlive the engine's use of it.
    // It is declared after engine and would be destroyed first, but cleanup() has already dropped
    // the engine by then.
    ScriptedPrompt prompt;
    // One directory serves the whole run, not one test: what a test writes is still there for
    // later tests and data rows. That is why each test uses folder names of its own, such as
    // "bulk-src" or "pair-a".
    QTemporaryDir dir;

    // Port 0 lets the system pick a free local port, so engines can run side by side and a test
    // need not care which ports are taken. Tests that need the real number read boundPort().
    void makeEngine()
    {
        engine = std::make_unique<ProtocolEngine>();
        engine->setLocalPort(0);
        engine->setTimings(fastTimings());
        // Assigned in place rather than created anew, so the object keeps its address while the
        // script, the counter and the measured waits of the previous test are cleared.
        prompt = ScriptedPrompt{};
        engine->setPasswordPrompt(&prompt);
    }

    // Lists the simulator; true when the list arrived.
    bool list(LoggerSimProcess &sim)
    {
        // Attached before the request goes out, so that the signal cannot slip by unseen. The spy
        // lives only inside this helper; a test that wants to count the emissions needs one of its
        // own, as listParsing has.
        QSignalSpy ready(engine.get(), &ProtocolEngine::listReady);
        if (!engine->listRequest(local(sim.portText())))
            return false;
        // Waiting runs the event loop, in which the engine's socket, timers and password prompt do
        // their work. A false result therefore covers a refused, abandoned and unanswered list
        // alike; tests of those endings call listRequest directly and watch the matching signal.
        return ready.wait(3000);
    }

    // For tests that need exact bytes in a file, such as a missing last line break;
    // generatedFolder serves those that only need plausible content.
    QString folderWith(const QString &name, const QList<QPair<QString, QByteArray>> &files)
    {
        const QString folder = dir.filePath(name);
        QDir().mkpath(folder);
        for (const auto &f : files)
            writeFile(folder + QLatin1Char('/') + f.first, f.second);
        return folder;
    }

    // The output is reproducible, while the files differ from one another by identifier and seed:
    // three files get 2001, 2002, 2003 and seeds 7, 8, 9. With differing contents, a copy that
    // mixed two files up would fail the byte comparison.
    QString generatedFolder(const QString &name, int files, int records)
    {
        const QString folder = dir.filePath(name);
        QDir().mkpath(folder);
        for (int i = 0; i < files; ++i) {
            LoggerFileGenerator::Options o;
            o.id = 2001 + i;
            o.records = records;
            o.seed = quint32(7 + i);
            LoggerFileGenerator(o).writeFile(folder + QLatin1Char('/') + LoggerFileGenerator::fileName(o));
        }
        return folder;
    }

private Q_SLOTS:
    // Runs before every test and every data row, so no password state, listing or open socket
    // carries over from one row to the next.
    void init() { makeEngine(); }
    // Runs after the test function has returned, when its local simulators and spies are already
    // gone; the engine goes last.
    void cleanup() { engine.reset(); }

    // rowNames are the rows shown, countedNames the names in files at the same positions, with an
    // empty string where a row has no valid size. datagramLines is how many lines the simulator
    // puts in one datagram; rows that don't care leave it at 0.
    void listParsing_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("datagramLines");
        QTest::addColumn<QStringList>("rowNames");
        QTest::addColumn<QStringList>("countedNames");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("family"); // 0: no header, 1: "FileList", 2: "FileListTQ450"

        // Eight lines at three per datagram make datagrams of 3, 3 and 2 lines. The second cut
        // falls between "c.csv" and its size 30, so the reply has to be joined before names and
        // sizes are paired.
        QTest::newRow("three datagrams") << QByteArray(
            "FileList\r\na.csv\r\n10\r\nb.csv\r\n20\r\nc.csv\r\n30\r\nEndOfList\r\n")
                                         << 3 << QStringList{"a.csv", "b.csv", "c.csv"}
                                         << QStringList{"a.csv", "b.csv", "c.csv"} << qint64(60) << 1;
        // Lines ahead of the header are skipped. This matters after a delete, whose reply stays
        // above the header of the next list.
        QTest::newRow("lines before header")
            << QByteArray("success\r\nnoise\r\nFileList\r\na.csv\r\n5\r\nEndOfList\r\n") << 0 << QStringList{"a.csv"}
            << QStringList{"a.csv"} << qint64(5) << 1;
        // The odd-length rows fit halving the number of entry lines and rounding a half to the
        // even neighbour: 5 / 2 = 2.5 gives 2 rows, and the lone "c" is lost.
        QTest::newRow("5 entry lines: 2 rows") << QByteArray("FileList\r\na\r\n1\r\nb\r\n2\r\nc\r\nEndOfList\r\n") << 0
                                               << QStringList{"a", "b"} << QStringList{"a", "b"} << qint64(3) << 1;
        // Here 7 / 2 = 3.5 gives 4 rows, so the lone "d" is shown. It has no size, so its place in
        // files stays empty, and the count is 3 with a total of 1 + 2 + 3 = 6.
        QTest::newRow("7 entry lines: 4 rows")
            << QByteArray("FileList\r\na\r\n1\r\nb\r\n2\r\nc\r\n3\r\nd\r\nEndOfList\r\n") << 0
            << QStringList{"a", "b", "c", "d"} << QStringList{"a", "b", "c", ""} << qint64(6) << 1;
        // The size must be a number as a whole: "12a" is not read as 12. The row stays visible,
        // but only b's 7 bytes enter the total.
        QTest::newRow("size 12a not counted") << QByteArray("FileList\r\na\r\n12a\r\nb\r\n7\r\nEndOfList\r\n") << 0
                                              << QStringList{"a", "b"} << QStringList{"", "b"} << qint64(7) << 1;
        QTest::newRow("header without entries")
            << QByteArray("FileList\r\nEndOfList\r\n") << 0 << QStringList{} << QStringList{} << qint64(0) << 1;
        // Without a header the end keyword still completes the list, but the entry lines are not
        // taken as files. Mode is not compared for this row, as family is 0.
        QTest::newRow("no header") << QByteArray("a.csv\r\n10\r\nEndOfList\r\n") << 0 << QStringList{} << QStringList{}
                                   << qint64(0) << 0;
        // This family has a password line between the header and the first entry, which must not
        // be mistaken for a file name. The row also shows that bare line feeds are accepted in
        // place of CR LF.
        QTest::newRow("per-file, password off") << QByteArray("FileListTQ450\nvvvv\nx.csv\n99\nEndOfList\n") << 2
                                                << QStringList{"x.csv"} << QStringList{"x.csv"} << qint64(99) << 2;
    }

    void listParsing()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, datagramLines);
        QFETCH(QStringList, rowNames);
        QFETCH(QStringList, countedNames);
        QFETCH(qint64, total);
        QFETCH(int, family);
        const QString listFile = dir.filePath(QStringLiteral("list.txt"));
        writeFile(listFile, reply);
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--list-file", listFile, "--list-lines", QString::number(datagramLines)}));

        // A second spy beside the one inside list(). It stays attached through the extra 100 ms,
        // so a list parsed once more by a late datagram would raise the count to 2.
        QSignalSpy ready(engine.get(), &ProtocolEngine::listReady);
        QVERIFY(list(sim));
        QTest::qWait(100);
        QCOMPARE(ready.count(), 1); // parsed once, when the keyword arrived
        const lan::FileListing &l = engine->listing();
        QCOMPARE(l.rowNames, rowNames);
        QStringList counted;
        for (const lan::tDeviceFile &f : l.files)
            counted << f.name;
        QCOMPARE(counted, countedNames);
        // Empty names mark rows without a valid size, so they are taken off: for the row with 7
        // entry lines, 4 names less 1 empty one gives 3.
        QCOMPARE(l.count, int(countedNames.size() - countedNames.count(QString())));
        QCOMPARE(l.total, total);
        QCOMPARE(l.headerFound, family != 0);
        if (family != 0)
            QCOMPARE(l.mode, family == 2 ? lan::ListMode::PerFile : lan::ListMode::Bulk);
        QCOMPARE(prompt.asked, 0);
        QCOMPARE(engine->state(), ProtocolEngine::State::Idle);
    }

    // The script holds one answer and the first list uses it up. If the second list asked again,
    // the prompt would cancel and the list would not arrive, so both the list itself and the
    // unchanged count of dialogs show that nothing was asked.
    void passwordAcceptedOnceThenSkipped()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--family", "perfile", "--password", "4321", "--generate", "1", "--records", "3"}));
        prompt.answers = {"4321"};
        QVERIFY(list(sim));
        QCOMPARE(prompt.asked, 1);
        QCOMPARE(engine->passwordState(), QStringLiteral("OK"));
        QCOMPARE(engine->listMode(), lan::ListMode::PerFile);
        QCOMPARE(engine->listing().count, 1);
        // Listed again at the same address and port: the password line is not looked at.
        QVERIFY(list(sim));
        QCOMPARE(prompt.asked, 1);
        // A changed port asks again.
        engine->resetPassword();
        prompt.answers = {"4321"};
        QVERIFY(list(sim));
        QCOMPARE(prompt.asked, 2);
    }

    // A logger whose password was off ("vvvv") and is switched on later asks for it at the very
    // next list, at the same address: the state stays "vvvv" and never became "OK".
    void passwordSwitchedOnLaterIsAsked()
    {
        LoggerSimProcess off;
        QVERIFY(off.start({"--family", "perfile", "--password", "off", "--generate", "1", "--records", "3"}));
        QVERIFY(list(off));
        QCOMPARE(prompt.asked, 0);
        QCOMPARE(engine->passwordState(), QStringLiteral("vvvv"));
        // The port is noted before the first simulator stops, and that one has to be stopped
        // before the second can bind the same port. Only an unchanged address and port make this
        // the same logger to the engine.
        const QString port = off.portText();
        off.stop();
        LoggerSimProcess on;
        QVERIFY(on.start(
            {"--port", port, "--family", "perfile", "--password", "4321", "--generate", "1", "--records", "3"}));
        prompt.answers = {"4321"};
        QVERIFY(list(on));
        QCOMPARE(prompt.asked, 1);
        QCOMPARE(engine->passwordState(), QStringLiteral("OK"));
        QCOMPARE(engine->listing().count, 1);
    }

    // The simulator gets no --password option here, so 8075 is the one it accepts by default. The
    // three wrong answers cost 60, 120 and 240 ms, doubling each time, and all four attempts
    // happen within one list request.
    void wrongPasswordsWaitLongerEachTime()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--family", "perfile", "--generate", "1", "--records", "3"}));
        prompt.answers = {"1111", "2222", "3333", "8075"};
        QVERIFY(list(sim));
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // braced list at its commas and hand the macro too many arguments.
        QCOMPARE(prompt.penalties, (QList<int>{60, 120, 240}));
        // The third wait should last 240 ms; 10 ms are allowed for timer inaccuracy. value(2)
        // gives 0 when there was no third wait, so the check then fails instead of reading past
        // the end of the list.
        QVERIFY2(prompt.waited.value(2) >= 230, qPrintable(QString::number(prompt.waited.value(2))));
        QCOMPARE(engine->passwordState(), QStringLiteral("OK"));
    }

    // The script is left empty, so the prompt cancels at once. The list then ends with
    // listAbandoned in place of listReady, which is why the helper list() is not used here.
    void passwordCancelledAbandonsTheList()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--family", "perfile", "--generate", "2", "--records", "3"}));
        QSignalSpy abandoned(engine.get(), &ProtocolEngine::listAbandoned);
        QSignalSpy ready(engine.get(), &ProtocolEngine::listReady);
        QSignalSpy messages(engine.get(), &ProtocolEngine::notice);
        QVERIFY(engine->listRequest(local(sim.portText())));
        QVERIFY(abandoned.wait(3000));
        QCOMPARE(ready.count(), 0);
        QCOMPARE(engine->passwordState(), QStringLiteral("?"));
        QCOMPARE(lastText(messages), QStringLiteral("Pobieranie listy plików przerwane."));
    }

    // The two rows put the end marker in different places: in one datagram together with data, and
    // in a datagram of its own after many small ones. The engine has to notice the end of a file
    // in both.
    void bulkCopySplitsIntoFiles_data()
    {
        QTest::addColumn<QStringList>("simOptions");
        QTest::newRow("marker shares the last datagram") << QStringList{"--chunk", "4000"};
        QTest::newRow("marker alone, small datagrams") << QStringList{"--chunk", "100", "--marker-alone"};
    }

    void bulkCopySplitsIntoFiles()
    {
        QFETCH(QStringList, simOptions);
        const QString source = generatedFolder(QStringLiteral("bulk-src"), 3, 20);
        LoggerSimProcess sim;
        QVERIFY(sim.start(QStringList{"--folder", source} + simOptions));
        QVERIFY(list(sim));
        QCOMPARE(engine->listing().count, 3);

        QSignalSpy finished(engine.get(), &ProtocolEngine::copyFinished);
        QSignalSpy ended(engine.get(), &ProtocolEngine::fileEnded);
        // No target is passed: the copy goes to the logger of the preceding list request, so a
        // list has to come first.
        QVERIFY(engine->bulkCopy());
        QVERIFY(finished.wait(5000));
        QCOMPARE(ended.count(), 3);
        QCOMPARE(engine->filesFinished(), 3);
        QCOMPARE(engine->boundPort(), quint16(0)); // the socket closes after a bulk copy

        const QString archive = dir.filePath(QStringLiteral("bulk-archive"));
        QDir().mkpath(archive);
        // The engine only gathers the stream into one temporary file; cutting it into the logger's
        // files is a separate step done afterwards. Comparing with the source folder thus checks
        // both steps together, byte for byte.
        const QList<lan::SplitFile> files = lan::DownloadSplitter::split(engine->tempFilePath(), archive);
        QCOMPARE(files.size(), 3);
        for (const lan::SplitFile &f : files) {
            QVERIFY2(f.ok, qPrintable(f.error));
            QCOMPARE(readAll(f.path), readAll(source + QLatin1Char('/') + f.name));
        }
    }

    void copyFramingEdgeCases()
    {
        // b.csv's last line has no line break, so its marker joins that line and b.csv is
        // never written; c.csv holds a data line with ".csv", which starts a new file there.
        const QString source = folderWith(QStringLiteral("edge-src"), {{"a.csv", "1;x\r\n2;y\r\n"},
                                                                       {"b.csv", "1;x\r\n2;no-break"},
                                                                       {"c.csv", "1;lost\r\nnote.csv\r\n2;kept\r\n"}});
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--folder", source}));
        QVERIFY(list(sim));
        QSignalSpy finished(engine.get(), &ProtocolEngine::copyFinished);
        QVERIFY(engine->bulkCopy());
        QVERIFY(finished.wait(5000));
        const QString archive = dir.filePath(QStringLiteral("edge-archive"));
        QDir().mkpath(archive);
        // A name line opens a file, and only an end marker on a line of its own gets it written.
        // So a.csv is complete; b.csv is dropped when the next name arrives; c.csv is opened,
        // takes "1;lost" and is dropped at "note.csv", which then receives "2;kept" and the
        // marker. Two files come out of three.
        const QList<lan::SplitFile> files = lan::DownloadSplitter::split(engine->tempFilePath(), archive);
        QStringList names;
        for (const lan::SplitFile &f : files)
            names << f.name;
        QCOMPARE(names, (QStringList{"a.csv", "note.csv"}));
        QCOMPARE(readAll(archive + "/a.csv"), QByteArray("1;x\r\n2;y\r\n"));
        QCOMPARE(readAll(archive + "/note.csv"), QByteArray("2;kept\r\n"));
        QVERIFY(!QFile::exists(archive + "/b.csv"));
        QVERIFY(!QFile::exists(archive + "/c.csv"));
    }

    void perFileCopy_data()
    {
        QTest::addColumn<bool>("ack");
        QTest::newRow("plain") << false;
        QTest::newRow("acknowledged") << true;
    }

    // Copies files by name, one command per file, with and without acknowledgements. The data of
    // all the files still goes into one temporary file, in the order asked for.
    void perFileCopy()
    {
        QFETCH(bool, ack);
        const QString source = generatedFolder(QStringLiteral("perfile-src"), 3, 15);
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--folder", source, "--family", "perfile", "--password", "off", "--chunk", "200"}));
        QVERIFY(list(sim));
        QCOMPARE(prompt.asked, 0); // "vvvv": no password asked
        engine->setAcknowledged(ack);
        // Third and first file, on purpose neither the whole list nor its order: the commands and
        // the split files must follow the request, not the listing.
        const QStringList names{engine->listing().files[2].name, engine->listing().files[0].name};
        QSignalSpy finished(engine.get(), &ProtocolEngine::copyFinished);
        QSignalSpy data(engine.get(), &ProtocolEngine::dataReceived);
        QVERIFY(engine->copyFiles(names));
        QVERIFY(finished.wait(5000));
        QCOMPARE(engine->state(), ProtocolEngine::State::Idle);

        const QString word = ack ? QStringLiteral("CopyACK") : QStringLiteral("CopyFil");
        const QStringList cmds = sim.commands();
        // The pattern keeps only the copy commands and leaves out the list request and the
        // acknowledgements. The file name follows the seven-letter command word directly, with no
        // separator.
        QCOMPARE(cmds.filter(QRegularExpression(QStringLiteral("^Copy"))),
                 (QStringList{word + names[0], word + names[1]}));
        // One acknowledgement per datagram received.
        QTRY_COMPARE(sim.count(QStringLiteral("ACKbuff")), ack ? int(data.count()) : 0);

        // QTRY_COMPARE was needed above because the simulator is a separate process and may record
        // the last acknowledgement a little after the engine reports the end of the copy.
        const QString archive = dir.filePath(QStringLiteral("perfile-archive"));
        QDir().mkpath(archive);
        const QList<lan::SplitFile> files = lan::DownloadSplitter::split(engine->tempFilePath(), archive);
        QCOMPARE(files.size(), 2);
        QCOMPARE(files[0].name, names[0]);
        QCOMPARE(readAll(files[0].path), readAll(source + QLatin1Char('/') + names[0]));
        QCOMPARE(readAll(files[1].path), readAll(source + QLatin1Char('/') + names[1]));
    }

    // A logger can refuse at two moments: when asked for the list (--state) or only once a copy is
    // requested (--refuse-copy). The reason and the message shown must be the same in both cases,
    // while the signal differs.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("simOptions");
        QTest::addColumn<bool>("duringCopy");
        QTest::addColumn<int>("why");
        QTest::addColumn<QString>("text");
        const QString busy = QStringLiteral("Urządzenie zajęte - trwa kopiowanie plików. Spróbuj ponownie później.");
        const QString usb = QStringLiteral("Brak dostępu do plików - urządzenie podłaczone poprzez USB");
        QTest::newRow("busy list") << QStringList{"--state", "busy"} << false << int(ProtocolEngine::Refusal::Busy)
                                   << busy;
        QTest::newRow("usb list") << QStringList{"--state", "usb"} << false << int(ProtocolEngine::Refusal::Usb) << usb;
        QTest::newRow("busy copy") << QStringList{"--refuse-copy", "busy"} << true << int(ProtocolEngine::Refusal::Busy)
                                   << busy;
        QTest::newRow("usb copy") << QStringList{"--refuse-copy", "usb"} << true << int(ProtocolEngine::Refusal::Usb)
                                  << usb;
    }

    void refusals()
    {
        QFETCH(QStringList, simOptions);
        QFETCH(bool, duringCopy);
        QFETCH(int, why);
        QFETCH(QString, text);
        LoggerSimProcess sim;
        // Two files of 40 records in datagrams of 300 bytes give the copy some data ahead of the
        // refusal, which the check of the temporary file relies on.
        QVERIFY(sim.start(QStringList{"--generate", "2", "--records", "40", "--chunk", "300"} + simOptions));
        QSignalSpy messages(engine.get(), &ProtocolEngine::notice);
        QSignalSpy noReply(engine.get(), &ProtocolEngine::noReply);
        if (!duringCopy) {
            QSignalSpy refused(engine.get(), &ProtocolEngine::listRefused);
            QVERIFY(engine->listRequest(local(sim.portText())));
            QVERIFY(refused.wait(3000));
            QCOMPARE(int(refused.first().first().value<ProtocolEngine::Refusal>()), why);
        } else {
            QVERIFY(list(sim));
            QSignalSpy refused(engine.get(), &ProtocolEngine::copyRefused);
            QSignalSpy finished(engine.get(), &ProtocolEngine::copyFinished);
            QVERIFY(engine->bulkCopy());
            QVERIFY(refused.wait(3000));
            QCOMPARE(int(refused.first().first().value<ProtocolEngine::Refusal>()), why);
            QVERIFY(engine->aborted());
            QCOMPARE(finished.count(), 0);
            // What arrived before the refusal stays in the temporary download file.
            const QByteArray kept = readAll(engine->tempFilePath());
            QVERIFY(kept.startsWith("TQ151_1001"));
            // The refusal word is itself part of what was written, as the last nine bytes of the
            // file. Code that reads the file after a refused copy has to reckon with it.
            QVERIFY(kept.endsWith(why == int(ProtocolEngine::Refusal::Busy) ? "DevicBusy" : "USBConect"));
        }
        QCOMPARE(engine->state(), ProtocolEngine::State::Idle);
        QCOMPARE(lastText(messages), text);
        // The refusal ended every wait: no late no-reply follows.
        QTest::qWait(700);
        QCOMPARE(noReply.count(), 0);
    }

    // Three files are queued and the first is refused. The remaining two must be forgotten, or the
    // engine would go on to send a second copy command during the 300 ms that follow.
    void perFileCopyEndsAtTheFirstRefusal()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "3", "--records", "40", "--chunk", "300", "--family", "perfile", "--password",
                           "off", "--refuse-copy", "busy"}));
        QVERIFY(list(sim));
        QSignalSpy refused(engine.get(), &ProtocolEngine::copyRefused);
        QSignalSpy finished(engine.get(), &ProtocolEngine::copyFinished);
        QVERIFY(engine->copyFiles(engine->listing().rowNames));
        QVERIFY(refused.wait(3000));
        QTest::qWait(300);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(sim.commands().filter(QRegularExpression(QStringLiteral("^Copy"))).size(), 1);
    }

    // An empty reply means that the simulator answers in its own way, which is a success. Only the
    // USB refusal brings the engine back to Idle; after the other replies it is still in Deleting
    // when the answer is reported.
    void deleteReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stateAfter");
        const int deleting = int(ProtocolEngine::State::Deleting);
        // Success is silent: the expected text is empty because no notice is sent.
        QTest::newRow("success") << QString() << int(ProtocolEngine::DeleteReply::Success) << QString() << deleting;
        QTest::newRow("drive absent") << "srcdriveabsent" << int(ProtocolEngine::DeleteReply::DriveAbsent)
                                      << "Pamięć niedostępna" << deleting;
        QTest::newRow("file absent") << "fileabsent" << int(ProtocolEngine::DeleteReply::FileAbsent)
                                     << "Brak pliku do usunięcia" << deleting;
        QTest::newRow("usb") << "USBConect" << int(ProtocolEngine::DeleteReply::Usb)
                             << "Brak dostępu do plików - urządzenie podłaczone poprzez USB"
                             << int(ProtocolEngine::State::Idle);
        // A reply the engine doesn't recognise is reported as Other, with the message for a device
        // that did not answer.
        QTest::newRow("anything else") << "what?" << int(ProtocolEngine::DeleteReply::Other)
                                       << "Brak odpowiedzi urządzenia" << deleting;
    }

    void deleteReplies()
    {
        QFETCH(QString, reply);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(int, stateAfter);
        LoggerSimProcess sim;
        QStringList options{"--generate", "2", "--records", "3"};
        if (!reply.isEmpty())
            options << "--delete-reply" << reply;
        QVERIFY(sim.start(options));
        QVERIFY(list(sim));
        QSignalSpy answered(engine.get(), &ProtocolEngine::deleteAnswered);
        QSignalSpy messages(engine.get(), &ProtocolEngine::notice);
        QVERIFY(engine->bulkDelete());
        QVERIFY(answered.wait(3000));
        QCOMPARE(int(answered.first().first().value<ProtocolEngine::DeleteReply>()), kind);
        QCOMPARE(lastText(messages), text);
        QCOMPARE(int(engine->state()), stateAfter);
        QCOMPARE(sim.commands().last(), QStringLiteral("DeleteF"));
    }

    // A missing file does not stop the queue: both names are sent and answered in turn, and then
    // the engine asks for the list by itself. The ready spy is attached after the first list, so
    // it catches only this second one.
    void perFileDeleteThenListsAgain()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "2", "--records", "3", "--family", "perfile", "--password", "off"}));
        QVERIFY(list(sim));
        const QString first = engine->listing().files[0].name;
        QSignalSpy answered(engine.get(), &ProtocolEngine::deleteAnswered);
        QSignalSpy ready(engine.get(), &ProtocolEngine::listReady);
        QVERIFY(engine->deleteFiles({first, QStringLiteral("missing.csv")}));
        QVERIFY(ready.wait(3000));
        QCOMPARE(answered.count(), 2);
        QCOMPARE(answered[0].first().value<ProtocolEngine::DeleteReply>(), ProtocolEngine::DeleteReply::Success);
        QCOMPARE(answered[1].first().value<ProtocolEngine::DeleteReply>(), ProtocolEngine::DeleteReply::FileAbsent);
        // The new list kept the last delete reply above its header.
        QCOMPARE(engine->replyLines().first(), QStringLiteral("fileabsent"));
        QCOMPARE(engine->listing().count, 1);
        QVERIFY(engine->listing().files[0].name != first);
        // Command 0 is the list asked for by the test, so mid(1, 3) holds the two deletes and the
        // list the engine added. That last command has to come after both deletes, or the listing
        // would still show the deleted file.
        QTRY_COMPARE(sim.commands().mid(1, 3), (QStringList{"DeleteF" + first, "DeleteFmissing.csv", "ListFil"}));
    }

    // The request and its single retry are both ignored, so the first list ends with noReply. The
    // delete that follows is the third command and gets an answer, even though no listing ever
    // arrived.
    void replyWaitStaysLongAfterADelete()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "1", "--records", "3", "--ignore-first", "2"}));
        // The first list goes unanswered twice: the default wait, retry, wait.
        QSignalSpy noReply(engine.get(), &ProtocolEngine::noReply);
        QVERIFY(engine->listRequest(local(sim.portText())));
        QVERIFY(noReply.wait(3 * fastTimings().replyMs + 3000));
        QSignalSpy answered(engine.get(), &ProtocolEngine::deleteAnswered);
        QVERIFY(engine->bulkDelete());
        QVERIFY(answered.wait(3000));
        // From now on every wait is the delete's: a silent logger is given up after two of them.
        LoggerSimProcess silent;
        QVERIFY(silent.start({"--silent"}));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(engine->listRequest(local(silent.portText())));
        // The same spy already holds one emission, from the first list. wait() looks only for a
        // new one, so the old entry cannot satisfy it.
        QVERIFY(noReply.wait(3 * fastTimings().deleteReplyMs + 3000));
        // Two full waits less a tenth, to allow for coarse timers that fire early: with a wait of
        // 1000 ms the bound would be 1800 ms. Falling back to the shorter reply wait would end the
        // request sooner than that.
        QVERIFY2(clock.elapsed() >= 2 * fastTimings().deleteReplyMs * 9 / 10,
                 qPrintable(QString::number(clock.elapsed())));
    }

    void datagramFromAnotherSenderIgnored_data()
    {
        QTest::addColumn<QString>("strangerAddress");
        QTest::newRow("another address") << "127.0.0.2";
        QTest::newRow("the logger's address, another port") << "127.0.0.1";
    }

    // A datagram counts as the logger's only if both its address and its port match. The planted
    // reply is a complete, valid list, so if it were accepted the test would see planted.csv
    // instead of the generated file.
    void datagramFromAnotherSenderIgnored()
    {
        QFETCH(QString, strangerAddress);
        LoggerSimProcess sim;
        // The logger misses the first request; a stranger answers it; the retry gets the real list.
        QVERIFY(sim.start({"--generate", "1", "--records", "3", "--ignore-first", "1"}));
        QSignalSpy ready(engine.get(), &ProtocolEngine::listReady);
        QVERIFY(engine->listRequest(local(sim.portText())));
        QUdpSocket stranger;
        if (!stranger.bind(QHostAddress(strangerAddress), 0))
            QSKIP("this address is not available here");
        // The stranger needs the engine's local port to reach it, and that number exists only once
        // the socket is bound.
        QTRY_VERIFY(engine->boundPort() != 0);
        stranger.writeDatagram("FileList\r\nplanted.csv\r\n1\r\nEndOfList\r\n", QHostAddress::LocalHost,
                               engine->boundPort());
        QVERIFY(ready.wait(3 * fastTimings().replyMs + 3000));
        QCOMPARE(ready.count(), 1);
        QCOMPARE(engine->listing().rowNames, QStringList{QStringLiteral("TQ151_1001_20240101_0000.csv")});
        // The ignored request plus the retry. A stranger's datagram must not count as a reply and
        // stop the retry, or the second request would never be sent.
        QCOMPARE(sim.count(QStringLiteral("ListFil")), 2);
        QCOMPARE(engine->strangersDropped(), 1);
    }

    // A silent logger gets two list requests and then the closing command, after which the engine
    // gives up for good: the extra 400 ms would reveal a second report.
    void noReplyAfterOneRetry()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--silent"}));
        QSignalSpy noReply(engine.get(), &ProtocolEngine::noReply);
        QSignalSpy messages(engine.get(), &ProtocolEngine::notice);
        QElapsedTimer t;
        t.start();
        QVERIFY(engine->listRequest(local(sim.portText())));
        QVERIFY(noReply.wait(3 * fastTimings().replyMs + 3000));
        const qint64 elapsed = t.elapsed();
        // One retry after the first wait: at least two waits.
        QVERIFY2(elapsed >= 2 * fastTimings().replyMs * 9 / 10, qPrintable(QString::number(elapsed)));
        QCOMPARE(lastText(messages), (lan::EngineNotice{lan::EngineNotice::Kind::NoReply, {}, 0}.text()));
        QTRY_COMPARE(sim.commands(), (QStringList{"ListFil", "ListFil", "CloseSk"}));
        QTest::qWait(400);
        QCOMPARE(noReply.count(), 1);
    }

    void silentCopyEndsOnce_data()
    {
        QTest::addColumn<int>("replyMs");
        QTest::addColumn<int>("tickMs");
        QTest::addColumn<int>("minMs");
        QTest::addColumn<int>("maxMs");
        // The reply timer normally ends a silent copy; a longer one leaves it to the watchdog
        // (26 ticks). The two are far apart, so that a loaded machine cannot swap them.
        QTest::newRow("reply timer first") << 300 << 400 << 280 << 6000;
        // Here 26 ticks of 20 ms make 520 ms, just above the lower bound of 500, while the reply
        // timer would need 30000 ms and break the upper bound of 15000.
        QTest::newRow("watchdog first") << 30000 << 20 << 500 << 15000;
    }

    void silentCopyEndsOnce()
    {
        QFETCH(int, replyMs);
        QFETCH(int, tickMs);
        QFETCH(int, minMs);
        QFETCH(int, maxMs);
        lan::ProtocolTimings t = fastTimings();
        t.replyMs = replyMs;
        t.watchdogTickMs = tickMs;
        engine->setTimings(t);
        LoggerSimProcess sim;
        // The list is answered and only the copy command is met with silence, so the engine gets
        // as far as Copying before either timer has to end it.
        QVERIFY(sim.start({"--generate", "1", "--records", "3", "--mute", "CopyFil"}));
        QVERIFY(list(sim));
        QSignalSpy noReply(engine.get(), &ProtocolEngine::noReply);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(engine->bulkCopy());
        // Waits a second longer than allowed, so that an ending slightly too late fails on the
        // next check, which prints the measured time.
        QVERIFY(noReply.wait(maxMs + 1000));
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(elapsed >= minMs && elapsed <= maxMs, qPrintable(QString::number(elapsed)));
        QVERIFY(engine->aborted());
        // Ending by one timer must also disarm the other. In the watchdog row 600 ms is longer
        // than another full round of 26 ticks.
        QTest::qWait(600);
        QCOMPARE(noReply.count(), 1);
    }

    void stopHandshake()
    {
        // A logger played by the test, so that every datagram is placed exactly.
        QUdpSocket logger;
        QVERIFY(logger.bind(QHostAddress::LocalHost, 0));
        QList<QByteArray> received;
        QHostAddress peer;
        quint16 peerPort = 0;
        // Besides recording what arrives, this keeps the sender's address and port from the latest
        // datagram, which the test later uses to write to the engine. Only the list request is
        // answered by itself; everything else is sent by hand.
        connect(&logger, &QUdpSocket::readyRead, this, [&] {
            while (logger.hasPendingDatagrams()) {
                QByteArray d(int(logger.pendingDatagramSize()), '\0');
                logger.readDatagram(d.data(), d.size(), &peer, &peerPort);
                received << d;
                if (d == "ListFil")
                    logger.writeDatagram("FileList\r\na.csv\r\n10\r\nEndOfList\r\n", peer, peerPort);
            }
        });
        const QString port = QString::number(logger.localPort());

        // Stop while Idle sends nothing.
        engine->stop();
        QSignalSpy ready(engine.get(), &ProtocolEngine::listReady);
        QVERIFY(engine->listRequest(local(port)));
        QVERIFY(ready.wait(2000));
        // The engine is Idle again after a finished list, so this stop sends nothing either. One
        // ListFil in received covers both idle stops.
        engine->stop();
        QTest::qWait(100);
        QCOMPARE(received, (QList<QByteArray>{"ListFil"}));

        QSignalSpy data(engine.get(), &ProtocolEngine::dataReceived);
        QSignalSpy stopped(engine.get(), &ProtocolEngine::stopped);
        QVERIFY(engine->bulkCopy());
        // The copy command has to arrive before the data goes out: it refreshes peer and peerPort,
        // and data sent earlier would not belong to a copy.
        QTRY_COMPARE(received.size(), 2);
        logger.writeDatagram("a.csv\r\n1;x\r\n", peer, peerPort);
        QVERIFY(data.wait(1000));
        QElapsedTimer sinceStop;
        sinceStop.start();
        engine->stop();
        QCOMPARE(engine->state(), ProtocolEngine::State::Stopping);
        QTRY_COMPARE(received.size(), 3);
        QCOMPARE(received[2], QByteArray("CloseSk"));

        // Two late datagrams: only the first is answered, and it restarts the settle time.
        QTest::qWait(100);
        logger.writeDatagram("late data 1", peer, peerPort);
        logger.writeDatagram("late data 2", peer, peerPort);
        QElapsedTimer sinceLate;
        sinceLate.start();
        QTRY_COMPARE(received.size(), 4);
        QCOMPARE(received[3], QByteArray("CloseSk"));
        QVERIFY(stopped.wait(2000));
        QVERIFY2(sinceLate.elapsed() >= 170, qPrintable(QString::number(sinceLate.elapsed())));
        // The 100 ms waited before the late datagrams plus the 170 ms required after them.
        QVERIFY2(sinceStop.elapsed() >= 270, qPrintable(QString::number(sinceStop.elapsed())));
        QTest::qWait(50);
        QCOMPARE(received.size(), 4);
        // Only the datagram sent before the stop was reported as data; the late ones are discarded
        // and must not reach the copied file.
        QCOMPARE(data.count(), 1);
        QCOMPARE(engine->state(), ProtocolEngine::State::Idle);
        QCOMPARE(engine->boundPort(), quint16(0));
    }

    void namesOverUdp()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--generate", "1", "--records", "3"}));
        QVERIFY(list(sim));
        QSignalSpy names(engine.get(), &ProtocolEngine::namesReceived);
        // Polish letters make the text a real test of the decoding: the two at the end of
        // "Wilgotność" take one byte each in Windows-1250 but two each in UTF-8, so a wrong codec
        // changes the result.
        QVERIFY(engine->namesRequest());
        QVERIFY(names.wait(2000));
        // The 8-character prefix is dropped; the text is Windows-1250.
        QCOMPARE(names.first().first().toString(),
                 QString::fromUtf8("Temperatura\r\n*C\r\nWilgotność\r\n%RH\r\nTQ151 Magazyn\r\n"));
        QCOMPARE(engine->state(), ProtocolEngine::State::Idle);
        QCOMPARE(sim.commands().last(), QStringLiteral("NamesRd"));
    }

    void twoEnginesOnTwoLoggersAtOnce()
    {
        // Two conversations at the same time, each with its own logger and family: neither
        // sees the other's datagrams, state or copied data.
        const QString sourceA = generatedFolder(QStringLiteral("pair-a"), 2, 200);
        const QString sourceB = folderWith(QStringLiteral("pair-b"), {{"b1.csv", "1;b\r\n2;b\r\n"}});
        LoggerSimProcess simA, simB;
        QVERIFY(simA.start({"--folder", sourceA, "--chunk", "300", "--burst", "1"}));
        QVERIFY(simB.start({"--folder", sourceB, "--family", "perfile", "--password", "off", "--delay", "20"}));
        // This engine gets no password prompt. It needs none, because its logger runs with the
        // password off.
        ProtocolEngine other;
        other.setLocalPort(0);
        other.setTimings(fastTimings());
        QSignalSpy readyA(engine.get(), &ProtocolEngine::listReady);
        QSignalSpy readyB(&other, &ProtocolEngine::listReady);
        QVERIFY(engine->listRequest(local(simA.portText())));
        QVERIFY(other.listRequest(local(simB.portText())));
        // Both counts are checked in one condition because the order of arrival is open. Waiting
        // on one spy and then the other could miss a signal that was emitted during the first
        // wait.
        QTRY_VERIFY(readyA.count() == 1 && readyB.count() == 1);
        QCOMPARE(engine->listMode(), lan::ListMode::Bulk);
        QCOMPARE(other.listMode(), lan::ListMode::PerFile);
        QCOMPARE(engine->listing().count, 2);
        QCOMPARE(other.listing().rowNames, QStringList{QStringLiteral("b1.csv")});

        QSignalSpy doneA(engine.get(), &ProtocolEngine::copyFinished);
        QSignalSpy doneB(&other, &ProtocolEngine::copyFinished);
        QVERIFY(engine->bulkCopy());
        QVERIFY(other.copyFiles({QStringLiteral("b1.csv")}));
        // No event loop has run since the two copies were started, so neither can have finished
        // yet and both engines are bound to be in Copying.
        QCOMPARE(engine->state(), ProtocolEngine::State::Copying);
        QCOMPARE(other.state(), ProtocolEngine::State::Copying);
        QTRY_VERIFY_WITH_TIMEOUT(doneA.count() == 1 && doneB.count() == 1, 10000);
        QVERIFY(engine->tempFilePath() != other.tempFilePath());

        const QString archiveA = dir.filePath(QStringLiteral("pair-archive-a"));
        const QString archiveB = dir.filePath(QStringLiteral("pair-archive-b"));
        QDir().mkpath(archiveA);
        QDir().mkpath(archiveB);
        const QList<lan::SplitFile> a = lan::DownloadSplitter::split(engine->tempFilePath(), archiveA);
        const QList<lan::SplitFile> b = lan::DownloadSplitter::split(other.tempFilePath(), archiveB);
        QCOMPARE(a.size(), 2);
        for (const lan::SplitFile &f : a)
            QCOMPARE(readAll(f.path), readAll(sourceA + QLatin1Char('/') + f.name));
        QCOMPARE(b.size(), 1);
        QCOMPARE(readAll(b[0].path), QByteArray("1;b\r\n2;b\r\n"));
    }

    // A logger that never sends the end keyword would keep a list going forever, as each datagram
    // shows it is still alive. The engine needs limits that do not depend on silence, and
    // whichever one acts, exactly one ending may be reported.
    void endlessListIsRefused()
    {
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--endless", "list"}));
        QSignalSpy refused(engine.get(), &ProtocolEngine::listRefused);
        QSignalSpy noReply(engine.get(), &ProtocolEngine::noReply);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(engine->listRequest(local(sim.portText())));
        // Ended by its size, its time, or (on a loaded machine) a silence: ended, and soon.
        QTRY_VERIFY_WITH_TIMEOUT(refused.count() + noReply.count() == 1, 20000);
        QVERIFY2(clock.elapsed() < fastTimings().listMs + 3000, qPrintable(QString::number(clock.elapsed())));
        if (!refused.isEmpty()) {
            QCOMPARE(refused.first().first().value<ProtocolEngine::Refusal>(), ProtocolEngine::Refusal::TooLong);
            QVERIFY(engine->replyLines().isEmpty()); // what was gathered is dropped
        }
        // The logger is told to stop talking.
        QTRY_VERIFY(sim.commands().contains(QStringLiteral("CloseSk")));
    }

#ifdef RLIMIT_FSIZE
    // A failed write has to do two things: tell the user and make the logger stop sending. So
    // copyFailed comes first, the stop handshake follows, and copyFinished must not appear at all.
    void writeErrorEndsTheCopyWithTheStopHandshake()
    {
        // A full disk, played by a file size limit: the temporary download file stops growing.
        const QString source = generatedFolder(QStringLiteral("full-src"), 2, 2000);
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--folder", source, "--chunk", "1000"}));
        QVERIFY(list(sim));
        QSignalSpy failed(engine.get(), &ProtocolEngine::copyFailed);
        QSignalSpy finished(engine.get(), &ProtocolEngine::copyFinished);
        QSignalSpy stopped(engine.get(), &ProtocolEngine::stopped);
        bool gotFailure = false;
        {
            // 16384 bytes against 4000 records: anything above about 4 bytes per record runs into
            // the limit. The block lifts it again before the results are checked, because it holds
            // for every file this process writes, a test log included.
            FileSizeLimit full(16 * 1024);
            QVERIFY(full.ok());
            gotFailure = engine->bulkCopy() && failed.wait(5000);
        }
        QVERIFY(gotFailure);
        QVERIFY(
            failed.first().first().value<lan::EngineNotice>().text().startsWith(QStringLiteral("Błąd zapisu pliku ")));
        QVERIFY(stopped.wait(3000));
        QCOMPARE(finished.count(), 0);
        QCOMPARE(engine->state(), ProtocolEngine::State::Idle);
        QTRY_VERIFY(sim.commands().contains(QStringLiteral("CloseSk")));
    }
#endif

    // lookedUp separates two kinds of failure: text that parseTarget rejects at once, and a
    // well-formed name that fails only when it is resolved. The top-level domain "invalid" is
    // reserved, so that name is never assigned.
    void badTargets_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("lookedUp");
        QTest::newRow("port not a number") << "127.0.0.1"
                                           << "8o"
                                           << "Błędny port UDP" << false;
        QTest::newRow("no address") << "  "
                                    << "80"
                                    << "Podaj IP urządzenia" << false;
        QTest::newRow("unknown name") << "no-such-logger.invalid"
                                      << "80"
                                      << "Nie znaleziono urządzenia" << true;
    }

    void badTargets()
    {
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(QString, text);
        QFETCH(bool, lookedUp);
        const lan::ParsedTarget parsed = lan::parseTarget(address, port);
        QCOMPARE(parsed.ok(), lookedUp);
        if (!parsed.ok()) {
            QCOMPARE(lan::EngineNotice::of(parsed.error).text(), text);
            return;
        }
        QSignalSpy messages(engine.get(), &ProtocolEngine::notice);
        // Returns true although the request is bound to fail: the result says only that the
        // operation was started. The failure arrives later through operationFailed, and up to 30 s
        // are allowed for a slow resolver.
        QSignalSpy failed(engine.get(), &ProtocolEngine::operationFailed);
        // A name is looked up without blocking: the request returns before the answer.
        QVERIFY(engine->listRequest(parsed.target));
        QVERIFY(messages.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 30000);
        QCOMPARE(lastText(messages), text);
        QCOMPARE(engine->state(), ProtocolEngine::State::Idle);
        QCOMPARE(engine->boundPort(), quint16(0));
    }

    void targetPorts_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("expected"); // -1: refused
        QTest::newRow("blanks around") << " 80 " << 80;
        // Ports are cut to 16 bits instead of being range checked: 65616 - 65536 = 80, and in the
        // next row -1 becomes 65535.
        QTest::newRow("low 16 bits") << "65616" << 80;
        QTest::newRow("negative") << "-1" << 65535;
        // 2147483648 is one more than the largest 32-bit signed int, so it fails as a number
        // before any cutting to 16 bits.
        QTest::newRow("beyond int") << "2147483648" << -1;
        // 0x50 would be 80, but only decimal digits are read.
        QTest::newRow("hexadecimal") << "0x50" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void targetPorts()
    {
        QFETCH(QString, port);
        QFETCH(int, expected);
        // The blanks around the host are there on purpose: it has to come out trimmed, just like
        // the port in the first row.
        const lan::ParsedTarget parsed = lan::parseTarget(QStringLiteral(" logger "), port);
        QCOMPARE(parsed.ok(), expected >= 0);
        if (expected < 0) {
            QCOMPARE(parsed.error, lan::TargetError::BadPort);
            return;
        }
        QCOMPARE(parsed.target.port, quint16(expected));
        QCOMPARE(parsed.target.host, QStringLiteral("logger"));
    }

    // The holder keeps the port taken for the whole test. Unlike an unknown name, a local port
    // that cannot be bound is known immediately, so listRequest itself returns false; the target
    // port 9 plays no part, since nothing is sent.
    void busyLocalPortIsReported()
    {
        QUdpSocket holder;
        QVERIFY(holder.bind(QHostAddress::AnyIPv4, 0));
        engine->setLocalPort(holder.localPort());
        QSignalSpy messages(engine.get(), &ProtocolEngine::notice);
        QVERIFY(!engine->listRequest(local(QStringLiteral("9"))));
        QVERIFY(!messages.isEmpty());
        QCOMPARE(engine->state(), ProtocolEngine::State::Idle);
    }

    // A privileged port refused: the notice names both ways to grant the right for that port.
    // Run as root, the test lowers its own right first, so that it sees what a user sees.
    void privilegedLocalPortExplainsTheRight()
    {
        // A named object, because the right must stay lowered until the test ends; a temporary
        // would be gone after this statement. It has to come before the probe, which would
        // otherwise be bound with root's right.
        const WithoutBindRight asAUser;
        // Some systems let any user bind port 1. The refusal this test is about cannot be provoked
        // there, so it is skipped.
        QUdpSocket probe;
        if (probe.bind(QHostAddress::AnyIPv4, 1))
            QSKIP("every port may be bound on this machine");
        engine->setLocalPort(1);
        QSignalSpy messages(engine.get(), &ProtocolEngine::notice);
        QVERIFY(!engine->listRequest(local(QStringLiteral("9"))));
        const QString text = lastText(messages);
        // The sysctl line ends in 1 because that is the port refused here: the advice is built
        // from the configured port, not from a fixed text.
        QVERIFY2(text.contains(QLatin1String("sudo setcap cap_net_bind_service=+ep"))
                     && text.contains(QLatin1String("sudo sysctl net.ipv4.ip_unprivileged_port_start=1")),
                 qPrintable(text));
    }
};

// Supplies main() with the application object that sockets and timers need for their event loop.
// The class with Q_OBJECT is declared in a .cpp file, so the moc output is included below, after
// the full class definition.
QTEST_MAIN(TestLanProtocol)
#include "tst_lanprotocol.moc"
