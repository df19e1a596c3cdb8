// The download job against kelvara-sim on 127.0.0.1: what it copies, checks, imports and, above
// all, what it lets the logger delete.
#include "core/app/tinifileplus.h"
#include "core/db/database.h"
#include "core/lan/downloadjob.h"
#include "core/logfile/importprompts.h"
#include "sim/support/loggerfilegenerator.h"
#include "support/fasttimings.h"
#include "support/filesizelimit.h"
#include "support/loggersimprocess.h"
#include "support/recordingmessages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

using lan::DownloadJob;
using Status = DownloadJob::FileStatus;
using Deletion = DownloadJob::Deletion;

namespace {

// 1000 bytes: a hundred lines of ten bytes, CR LF ended.
QByteArray thousandBytes(char tag)
{
    // Counting from 100 to 199 keeps every number at three digits, so each line is 3 + 1 + 4 + 2 =
    // 10 bytes. Files made with different tags have equal sizes and different contents, which lets
    // a test tell a mixed-up file from a short one.
    QByteArray out;
    for (int i = 0; i < 100; ++i)
        out += QByteArray::number(100 + i) + ';' + QByteArray(4, tag) + "\r\n";
    return out;
}

// Registers every logger it is asked about, with one name per channel.
class RegisteringPrompts : public ImportPrompts
{
public:
    // Answers as a user would who accepts the offered logger: the type serves as its name and the
    // channels become k1, k2 and so on. The old channel list is cleared first, so the count
    // matches channelCount whatever was passed in.
    bool askRegistration(const QString &type, qint64, int channelCount, Registration &reg) override
    {
        reg.deviceName = type;
        reg.channels.clear();
        for (int i = 1; i <= channelCount; ++i)
            reg.channels << Channel{QStringLiteral("k%1").arg(i), QStringLiteral("C"), 255};
        return true;
    }
    // Goes on with the import, so that a question to the user cannot be the reason why a test's
    // import ends.
    bool askMismatchContinue(const QString &) override { return true; }
    void warn(const QString &) override {}
};

} // namespace

// Most tests lay out source files, let a simulator offer them, run a DownloadJob against it within
// the test process, and then compare three things: the job's result, the archive folder and the
// delete commands the simulator recorded. The import step and the check before deleting are also
// tested alone, without a logger. The rule behind most cases is that a file may leave the logger
// only once this job has put it whole into the archive. The folders lie in one temporary
// directory, so names must differ wherever left-over files would matter.
class TestLanDownload : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Each file is closed at the end of its turn of the loop, so the simulator started afterwards
    // finds it complete.
    QString folderWith(const QString &name, const QList<QPair<QString, QByteArray>> &files)
    {
        const QString folder = dir.filePath(name);
        QDir().mkpath(folder);
        for (const auto &f : files) {
            QFile out(folder + QLatin1Char('/') + f.first);
            if (out.open(QIODevice::WriteOnly))
                out.write(f.second);
        }
        return folder;
    }

    // Three files of 1000 bytes. With a chunk of 200 each takes five datagrams: 1 to 5 are a.csv,
    // 6 to 10 b.csv and 11 to 15 c.csv. The tests that lose or repeat a datagram by number rely on
    // this.
    QString abcFolder(const QString &name)
    {
        return folderWith(
            name, {{"a.csv", thousandBytes('a')}, {"b.csv", thousandBytes('b')}, {"c.csv", thousandBytes('c')}});
    }

    // The folder is made here because the job refuses an archive that does not exist. Asking for
    // the same name again gives the same folder with its contents, which the repeated copy test
    // needs when it keeps its request.
    QString archive(const QString &name)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }

    // Runs one whole download and returns when it has ended. The request is taken by value, as the
    // address and the simulator's port are filled in here. The job gets an empty context, without
    // database or settings, so an import happens just when the test supplies request.import.
    DownloadJob::Result run(LoggerSimProcess &sim, lan::DownloadRequest request, const lan::DownloadLimits &limits = {})
    {
        lan::ProtocolEngine engine;
        engine.setLocalPort(0);
        engine.setTimings(fastTimings());
        // Declared after the engine it works with and therefore destroyed before it.
        DownloadJob job(engine, app::JobContext{});
        job.setLimits(limits);
        // Connected before start(), so that the signal cannot be missed.
        QSignalSpy finished(&job, &DownloadJob::finished);
        request.address = QStringLiteral("127.0.0.1");
        request.portText = sim.portText();
        job.start(request);
        // On a time-out the macro executes a plain "return", which does not compile in a function
        // that returns a Result; the lambda takes that return instead. The failure is still
        // recorded, and the caller gets the result as far as it went. Waiting this way also runs
        // the event loop the job depends on.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000); }();
        return job.result();
    }

    // Catches both forms in the order they were received: "DeleteF" alone, which empties a bulk
    // logger, and "DeleteF" with a file name.
    static QStringList deletes(LoggerSimProcess &sim)
    {
        return sim.commands().filter(QRegularExpression(QStringLiteral("^DeleteF")));
    }

private Q_SLOTS:
    // The outcomes are stored as int, a type that Qt Test can hold in a column and print without
    // further registration.
    void importStepFollowsTheConfiguredOptions_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<bool>("faulty"); // one record with a wrong checksum
        QTest::addColumn<bool>("database");
        QTest::addColumn<int>("verdict");
        // Both options are set together: one has the checksums checked, the other keeps a file
        // with errors out. The same faulty file is imported without them and refused with them.
        const QByteArray strict = "[konfiguracja]\nCRCCheck=1\nNoImport=1\n";
        using O = lan::ImportStepResult::Outcome;
        QTest::newRow("no options, a faulty record") << QByteArray() << true << true << int(O::Imported);
        QTest::newRow("\"Nie importuj błędnych\", a faulty record") << strict << true << true << int(O::Failed);
        QTest::newRow("\"Nie importuj błędnych\", a clean file") << strict << false << true << int(O::Imported);
        QTest::newRow("no database") << QByteArray() << false << false << int(O::Failed);
    }

    // The step is called directly, with neither logger nor job, so the verdict depends on the
    // settings, the file and the database alone.
    void importStepFollowsTheConfiguredOptions()
    {
        QFETCH(QByteArray, config);
        QFETCH(bool, faulty);
        QFETCH(bool, database);
        QFETCH(int, verdict);
        // Static, so it goes on counting from row to row and each gets a fresh folder, import-1 to
        // import-4. A database left by an earlier row could otherwise already hold the logger and
        // its records.
        static int caseNo = 0;
        const QString folder = dir.filePath(QStringLiteral("import-%1").arg(++caseNo));
        QDir().mkpath(folder);
        QFile ini(folder + QStringLiteral("/Kelvara.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(config);
        // Closed before the settings are read from it, since the text may still sit in the buffer
        // until then.
        ini.close();
        TinifilePlus settings(ini.fileName());
        LoggerFileGenerator::Options o;
        o.records = 10;
        o.channels = 1; // as "devices.xml" describes the type
        if (faulty)
            o.wrongChecksumAt = {4};
        const QString file = folder + QLatin1Char('/') + LoggerFileGenerator::fileName(o);
        QVERIFY(LoggerFileGenerator(o).writeFile(file).ok);
        Database db;
        RecordingMessages messages;
        // Opened in every row; the row without a database differs only in the null pointer handed
        // to the step below.
        QVERIFY(db.OpenBase(folder + QStringLiteral("/db.sqlite"), &messages));

        app::JobContext context;
        context.folders.programFolder = TestEnv::binDir();
        context.config = &settings;
        context.db = database ? &db : nullptr;
        RegisteringPrompts prompts;
        lan::DownloadImportStep step(context, prompts, ImportOptions::fromConfig(&settings));
        const lan::ImportStepResult r = step(file);
        // The summary is printed on failure because it says why the step decided as it did, which
        // the outcome's number does not.
        QVERIFY2(int(r.outcome) == verdict, qPrintable(r.summary));
    }

    void safeToDeleteJudgesTheArchiveOnDisk_data()
    {
        QTest::addColumn<QString>("archiveHolds"); // what stands in the archive under a.csv
        QTest::addColumn<bool>("safe");
        QTest::newRow("the whole file") << "whole" << true;
        QTest::newRow("a short copy") << "short" << false;
        // The size must match exactly. A file that is too long is as doubtful as one that is too
        // short, for instance after a datagram came twice.
        QTest::newRow("a longer copy") << "long" << false;
        QTest::newRow("nothing") << "nothing" << false;
        QTest::newRow("a folder") << "folder" << false;
        // The link leads to b.csv, which has the expected 1000 bytes, so the size alone would pass
        // it. A link is refused because it is not a copy of its own.
        QTest::newRow("a link to the whole file") << "link" << false;
        if (::geteuid() != 0) // root reads any file
            QTest::newRow("an unreadable file") << "unreadable" << false;
    }

    // The check receives a folder and the listed names with sizes, so these cases need no logger.
    // b.csv is whole in every row and has to stay safe, which shows that one bad file does not
    // spoil the verdict on another.
    void safeToDeleteJudgesTheArchiveOnDisk()
    {
        QFETCH(QString, archiveHolds);
        QFETCH(bool, safe);
        const QString folder = archive(QStringLiteral("judged-%1").arg(archiveHolds));
        const QString a = folder + QStringLiteral("/a.csv");
        // A failing QVERIFY leaves just this lambda, not the test; the failure is recorded all the
        // same.
        const auto write = [](const QString &path, const QByteArray &bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write(folder + QStringLiteral("/b.csv"), thousandBytes('b'));
        if (archiveHolds == "whole" || archiveHolds == "unreadable")
            write(a, thousandBytes('a'));
        else if (archiveHolds == "short")
            write(a, thousandBytes('a').left(800));
        else if (archiveHolds == "long")
            write(a, thousandBytes('a') + "\r\n");
        else if (archiveHolds == "folder")
            QVERIFY(QDir().mkpath(a));
        else if (archiveHolds == "link")
            QVERIFY(QFile::link(folder + QStringLiteral("/b.csv"), a));
        // Taken away after the bytes were written. The size can still be seen, so this row shows
        // that the file must also open for reading.
        if (archiveHolds == "unreadable")
            QVERIFY(QFile::setPermissions(a, QFileDevice::WriteOwner));

        // A row the logger listed without a valid size is never safe.
        const QList<lan::tDeviceFile> listed{{"a.csv", 1000}, {"b.csv", 1000}, {QString(), 0}};
        const DownloadJob::DeletionCheck check = DownloadJob::safeToDelete(folder, listed);
        QCOMPARE(check.safeNames(), safe ? (QStringList{"a.csv", "b.csv"}) : QStringList{"b.csv"});
        // The row without a name counts as unsafe in any case, hence 1 when a.csv is good and 2
        // when it is not.
        QCOMPARE(check.unsafe.size(), safe ? 1 : 2);
        QVERIFY(!check.everyFileSafe()); // a bulk logger keeps every file
        // Without the invalid third row, the verdict on the whole list depends on a.csv alone.
        QVERIFY(DownloadJob::safeToDelete(folder, listed.mid(0, 2)).everyFileSafe() == safe);
    }

    // The archive already holds good copies when a second download goes wrong. The bad copy must
    // not overwrite them, nor may the old copy serve as leave to delete the file from the logger.
    void anIncompleteCopyNeverReplacesAWholeArchiveFile()
    {
        const QString source = abcFolder(QStringLiteral("recopy-src"));
        lan::DownloadRequest request;
        request.archiveFolder = archive(QStringLiteral("recopy-archive"));
        {
            LoggerSimProcess sim;
            QVERIFY(sim.start({"--folder", source, "--family", "perfile", "--password", "off", "--chunk", "200"}));
            QCOMPARE(run(sim, request).outcome, DownloadJob::Outcome::Done);
        }
        // The same files again; a datagram of a.csv is lost this time, and the logger is to be emptied.
        LoggerSimProcess sim;
        // The third datagram belongs to a.csv, so 200 of its 1000 bytes are missing.
        QVERIFY(sim.start(
            {"--folder", source, "--family", "perfile", "--password", "off", "--chunk", "200", "--lose-once", "3"}));
        request.deleteAfter = true;
        const DownloadJob::Result r = run(sim, request);
        QCOMPARE(r.files.value(0).status, Status::Incomplete);
        // An incomplete file has no path in the result, so a caller cannot mistake the older
        // archive file for what has just arrived.
        QVERIFY(r.files.value(0).path.isEmpty());
        QVERIFY(r.messages.join('\n').contains(QStringLiteral("Plik skopiowany niekompletnie: a.csv (800/1000)")));
        QFile a(request.archiveFolder + QStringLiteral("/a.csv"));
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), thousandBytes('a'));
        // Hidden files are listed too, so that a partial or temporary file left behind would be
        // noticed.
        QCOMPARE(QDir(request.archiveFolder).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"a.csv", "b.csv", "c.csv"}));
        // This copy did not arrive whole: the job does not delete it, whatever the archive holds.
        QVERIFY(!deletes(sim).contains(QStringLiteral("DeleteFa.csv")));
    }

    void filesWrittenWholeAreDeletedImportedOrNot()
    {
        // Per-file logger: the 8th copy datagram (inside b.csv) is lost, and c.csv fails to
        // import. a.csv and c.csv are whole in the archive and may go from the logger; c.csv is
        // reported for its import to be tried again.
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--folder", abcFolder("pass-src"), "--family", "perfile", "--password", "off", "--chunk",
                           "200", "--lose-once", "8"}));
        QStringList imported;
        lan::DownloadRequest request;
        request.archiveFolder = archive("pass-archive");
        request.deleteAfter = true;
        // Holding the list by reference works because run() returns after the job has ended. The
        // step fails by file name, so c.csv is refused although its bytes are whole.
        request.import = [&](const QString &path) {
            imported << QFileInfo(path).fileName();
            const bool fails = path.endsWith(QLatin1String("c.csv"));
            return lan::ImportStepResult{fails ? lan::ImportStepResult::Outcome::Failed
                                               : lan::ImportStepResult::Outcome::Imported,
                                         fails ? QStringLiteral("not registered") : QStringLiteral("summary")};
        };
        const DownloadJob::Result r = run(sim, request);

        // Partial covers both troubles here: a file that came short and a file that was not
        // imported.
        QCOMPARE(r.outcome, DownloadJob::Outcome::Partial);
        QCOMPARE(r.files.size(), 3);
        QCOMPARE(r.files[0].status, Status::Imported);
        QCOMPARE(r.files[0].deletion, Deletion::Deleted);
        QCOMPARE(r.files[1].status, Status::Incomplete);
        QCOMPARE(r.files[1].arrivedBytes, qint64(800));
        QCOMPARE(r.files[1].deletion, Deletion::Kept);
        QCOMPARE(r.files[2].status, Status::ImportFailed);
        // Deleting depends on the copy in the archive, not on the import, which can be repeated
        // from that copy.
        QCOMPARE(r.files[2].deletion, Deletion::Deleted);
        QCOMPARE(imported, (QStringList{"a.csv", "c.csv"})); // an incomplete file is not imported
        QCOMPARE(deletes(sim), (QStringList{"DeleteFa.csv", "DeleteFc.csv"}));
        QVERIFY(r.listedAgain);
        // After deleting, the job asks the logger for its list again, and this is what it still
        // holds.
        QCOMPARE(r.listingAfter.rowNames, QStringList{"b.csv"});
        QCOMPARE(r.deleted, 2);
        // Holds c.csv alone. b.csv was not imported either, but there is no file in the archive
        // from which to try again.
        QCOMPARE(r.notImported().size(), 1);
        QCOMPARE(r.notImported()[0].path, QDir(request.archiveFolder).filePath(QStringLiteral("c.csv")));
        const QString messages = r.messages.join('\n');
        QVERIFY(messages.contains(QStringLiteral("Plik skopiowany niekompletnie: b.csv (800/1000)")));
        QVERIFY(messages.contains(QStringLiteral("Plik nie został zaimportowany: c.csv (not registered)")));
    }

    // A bulk logger knows one delete command for everything it holds, so a single doubtful file
    // has to keep all of them there.
    void bulkLoggerIsDeletedOnlyWhenEveryFilePassed_data()
    {
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QList<int>>("statuses");
        QTest::newRow("every file whole")
            << QStringList{} << int(DownloadJob::Outcome::Done)
            << QList<int>{int(Status::Written), int(Status::Written), int(Status::Written)};
        QTest::newRow("one datagram lost")
            << QStringList{"--lose-once", "3"} << int(DownloadJob::Outcome::Partial)
            << QList<int>{int(Status::Incomplete), int(Status::Written), int(Status::Written)};
        // The ninth datagram is the fourth of b.csv. Sent twice it makes 1200 bytes out of 1000,
        // so b.csv is the file that fails and its neighbours stay whole.
        QTest::newRow("one datagram twice")
            << QStringList{"--repeat-once", "9"} << int(DownloadJob::Outcome::Partial)
            << QList<int>{int(Status::Written), int(Status::Incomplete), int(Status::Written)};
    }

    void bulkLoggerIsDeletedOnlyWhenEveryFilePassed()
    {
        QFETCH(QStringList, fault);
        QFETCH(int, outcome);
        QFETCH(QList<int>, statuses);
        LoggerSimProcess sim;
        // Folders are named after the row, so no row finds files that another has archived.
        QVERIFY(sim.start(QStringList{"--folder", abcFolder(QStringLiteral("bulk-src-%1").arg(QTest::currentDataTag())),
                                      "--chunk", "200", "--burst", "1"}
                          + fault));
        lan::DownloadRequest request;
        request.archiveFolder = archive(QStringLiteral("bulk-archive-%1").arg(QTest::currentDataTag()));
        request.deleteAfter = true;
        const DownloadJob::Result r = run(sim, request);
        QCOMPARE(int(r.outcome), outcome);
        QList<int> got;
        for (const DownloadJob::FileResult &f : r.files)
            got << int(f.status);
        QCOMPARE(got, statuses);
        const bool deleted = outcome == int(DownloadJob::Outcome::Done);
        // Compared as a whole list: one bare command after a full success, and not one per file.
        QTRY_COMPARE(deletes(sim), deleted ? QStringList{QStringLiteral("DeleteF")} : QStringList{});
        // Counts files and not commands: the single DeleteF accounts for all three.
        QCOMPARE(r.deleted, deleted ? 3 : 0);
        QCOMPARE(r.listedAgain, deleted);
        if (deleted)
            QCOMPARE(r.listingAfter.count, 0);
    }

    void theEventLoopRunsWhileCopiedFilesAreCheckedAndImported()
    {
        // Three files of a megabyte: splitting and reading them back takes long enough to be
        // seen, and must not hold the thread the window lives on.
        QList<QPair<QString, QByteArray>> files;
        // A thousand times 1000 bytes for each file.
        for (const char tag : {'a', 'b', 'c'})
            files.append({QStringLiteral("%1.csv").arg(QLatin1Char(tag)), thousandBytes(tag).repeated(1000)});
        LoggerSimProcess sim;
        QVERIFY(sim.start({"--folder", folderWith("large-src", files), "--chunk", "1400"}));

        // Set up by hand instead of through run(), because the phase signal has to be connected
        // before the job starts.
        lan::ProtocolEngine engine;
        engine.setLocalPort(0);
        engine.setTimings(fastTimings());
        DownloadJob job(engine, app::JobContext{});
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        // With an interval of 0 the timer fires on each pass of the event loop that finds nothing
        // more urgent, so the counter moves just when the loop is running.
        ticker.start(0);
        // -1 stands for "not reached yet", as 0 would be a possible count.
        int ticksAtChecking = -1, ticksAfterChecking = -1;
        // Notes the counter when checking begins and again at the first other phase after it. If
        // the work were done on this thread, both numbers would be the same.
        QObject::connect(&job, &DownloadJob::phaseChanged, [&](DownloadJob::Phase p) {
            if (p == DownloadJob::Phase::Checking)
                ticksAtChecking = ticks;
            else if (ticksAtChecking >= 0 && ticksAfterChecking < 0)
                ticksAfterChecking = ticks;
        });
        QList<int> ticksAtImport;
        QElapsedTimer sinceImport;
        QList<qint64> gaps;
        lan::DownloadRequest request;
        request.address = QStringLiteral("127.0.0.1");
        request.portText = sim.portText();
        request.archiveFolder = archive("large-archive");
        request.pauseAfterEachImportMs = 100;
        // The first call merely starts the clock and each later one stores the time since the call
        // before, so three imports give two gaps.
        request.import = [&](const QString &) {
            if (sinceImport.isValid())
                gaps << sinceImport.restart();
            else
                sinceImport.start();
            ticksAtImport << ticks;
            return lan::ImportStepResult{lan::ImportStepResult::Outcome::Imported, QString()};
        };
        QSignalSpy finished(&job, &DownloadJob::finished);
        job.start(request);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);

        QCOMPARE(job.result().outcome, DownloadJob::Outcome::Done);
        QCOMPARE(job.result().imported, 3);
        QVERIFY2(ticksAfterChecking > ticksAtChecking, "the split and check held the event loop");
        QCOMPARE(ticksAtImport.size(), 3);
        // Starts at 1 because each import is compared with the one before: gaps[0] lies between
        // the first and the second.
        for (int i = 1; i < ticksAtImport.size(); ++i) {
            QVERIFY2(ticksAtImport[i] > ticksAtImport[i - 1], "the pause between imports held the event loop");
            // A little less than the 100 ms asked for, as a timer may fire slightly early.
            QVERIFY(gaps[i - 1] >= 90);
        }
    }

    void everyNetworkStepIsBounded_data()
    {
        // Each row meets one limit; the others are far away. On a loaded machine another limit
        // (the reply wait) may fire first: what counts is that the step ends, soon, and safely.
        QTest::addColumn<QStringList>("simOptions");
        QTest::addColumn<int>("stepMs"); // DownloadLimits::baseMs
        QTest::newRow("endless list") << QStringList{"--endless", "list"} << 60000;
        QTest::newRow("flooding copy") << QStringList{"--endless", "copy"} << 60000;
        // Data flows steadily in this row, so the short base time is what has to end it. The other
        // rows get a minute, far more than the test allows, and must be stopped by something else.
        QTest::newRow("flowing copy past its deadline")
            << QStringList{"--endless", "copy", "--endless-interval", "100"} << 1500;
        QTest::newRow("trickled copy") << QStringList{"--endless",          "copy", "--endless-lines", "1",
                                                      "--endless-interval", "100"}
                                       << 60000;
    }

    void everyNetworkStepIsBounded()
    {
        QFETCH(QStringList, simOptions);
        QFETCH(int, stepMs);
        LoggerSimProcess sim;
        QVERIFY(sim.start(QStringList{"--generate", "1", "--records", "3"} + simOptions));
        lan::DownloadRequest request;
        request.archiveFolder = archive(QStringLiteral("bounded"));
        // Deleting is asked for, so that the empty delete list further down means something.
        request.deleteAfter = true;
        lan::DownloadLimits limits;
        limits.baseMs = stepMs;
        // Shortened for every row, so that a logger sending next to nothing is given up soon.
        limits.progressWindowMs = 500;
        QElapsedTimer clock;
        clock.start();
        const DownloadJob::Result r = run(sim, request, limits);
        // Well below the 60000 of three of the rows: reaching the base time there would fail the
        // test.
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!r.ok());
        // Partial would mean that some file got through, and from these streams none may count as
        // copied.
        QVERIFY(r.outcome != DownloadJob::Outcome::Partial);
        // The logger was told to stop, and nothing was written or deleted.
        QTRY_VERIFY(sim.commands().contains(QStringLiteral("CloseSk")));
        QVERIFY(deletes(sim).isEmpty());
        // All rows use the same archive folder, which works because each must leave it empty.
        QCOMPARE(QDir(request.archiveFolder).entryList(QDir::Files), QStringList{});
    }

#ifdef RLIMIT_FSIZE
    // A limit on file size stands in for a full disk: writing fails partway through a file, after
    // it was opened without trouble.
    void writeErrorEndsTheJobAndDeletesNothing()
    {
        LoggerSimProcess sim;
        // Started before the limit is set, since a child process inherits the limits of its
        // parent. The records are many enough for a file to outgrow 16 KiB.
        QVERIFY(sim.start({"--generate", "2", "--records", "2000", "--chunk", "1000"}));
        lan::DownloadRequest request;
        request.archiveFolder = archive(QStringLiteral("full"));
        request.deleteAfter = true;
        // Declared outside the block, so that the limit is lifted again before the result is
        // examined.
        DownloadJob::Result r;
        {
            FileSizeLimit full(16 * 1024);
            QVERIFY(full.ok());
            r = run(sim, request);
        }
        QCOMPARE(r.outcome, DownloadJob::Outcome::WriteFailed);
        QVERIFY(r.messages.join('\n').contains(QStringLiteral("Błąd zapisu pliku")));
        QTRY_VERIFY(sim.commands().contains(QStringLiteral("CloseSk")));
        QVERIFY(deletes(sim).isEmpty());
    }
#endif

    // The first two rows fail on the request itself, the third on looking up the name. Each has
    // its own message, and it must be the first one the job reports.
    void inputsAreCheckedBeforeAnythingIsSent_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("archiveExists");
        QTest::addColumn<QStringList>("chosen"); // "*": all files
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty choice") << "127.0.0.1" << true << QStringList{}
                                      << int(DownloadJob::Outcome::NothingChosen)
                                      << "Nie został wybrany żaden plik do importu";
        QTest::newRow("no archive folder")
            << "127.0.0.1" << false << QStringList{"*"} << int(DownloadJob::Outcome::BadArchive)
            << "Niepoprawny folder przechowywania plików archiwum";
        QTest::newRow("unknown name") << "no-such-logger.invalid" << true << QStringList{"*"}
                                      << int(DownloadJob::Outcome::Failed) << "Nie znaleziono urządzenia";
    }

    // Does not use run(), which would replace the address under test with that of a simulator.
    void inputsAreCheckedBeforeAnythingIsSent()
    {
        QFETCH(QString, address);
        QFETCH(bool, archiveExists);
        QFETCH(QStringList, chosen);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        lan::ProtocolEngine engine;
        engine.setLocalPort(0);
        DownloadJob job(engine, app::JobContext{});
        QSignalSpy finished(&job, &DownloadJob::finished);
        lan::DownloadRequest request;
        request.address = address;
        // A valid number, so that the port is not what the job objects to.
        request.portText = QStringLiteral("9");
        // The folder "missing" is not created anywhere, whereas archive() makes the one it
        // returns.
        request.archiveFolder =
            archiveExists ? archive(QStringLiteral("inputs")) : dir.filePath(QStringLiteral("missing"));
        request.allFiles = chosen == QStringList{QStringLiteral("*")};
        if (!request.allFiles)
            request.files = chosen;
        job.start(request);
        // Even a request that is refused at once reports its end through the event loop. A caller
        // may therefore finish its own preparations after start() without being called back in the
        // middle of them.
        QCOMPARE(finished.count(), 0); // never inside start()
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QCOMPARE(int(job.result().outcome), outcome);
        // value(0) gives an empty text when there is no message, so the comparison fails cleanly
        // where an index would be out of range.
        QCOMPARE(job.result().messages.value(0), message);
        // The engine has not even bound a local port, which it needs before it can send a
        // datagram.
        QCOMPARE(engine.boundPort(), quint16(0)); // nothing was sent
    }
};

// The test class is defined in this source file, so the moc output has to be included here, after
// the class, for its signals and slots to be known.
QTEST_MAIN(TestLanDownload)
#include "tst_landownload.moc"
