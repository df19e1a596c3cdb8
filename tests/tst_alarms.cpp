// The alarms after a scheduled pass: a table of passes with hand-made values judged on the
// database file and on the server alike, the alarm log's own operations, and a pass of
// "kelvara-cli schedule --once" over a simulated logger whose values leave a channel's limits.
#include "core/admin/devicedeletion.h"
#include "core/alarms/alarmevaluator.h"
#include "core/alarms/alarmmail.h"
#include "core/alarms/alarmservice.h"
#include "core/alarms/alarmstore.h"
#include "core/alarms/alarmtext.h"
#include "core/app/formats.h"
#include "core/app/tinifileplus.h"
#include "core/db/database.h"
#include "core/db/measurementwriter.h"
#include "core/lan/schedulerimport.h"
#include "sim/support/loggerfilegenerator.h"
#include "support/loggersimprocess.h"
#include "support/pgtestserver.h"
#include "support/programrun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <latch>
#include <thread>

namespace {

// Checks alarms at three depths: AlarmEvaluator on values written straight to the database, a
// Scheduler in this process with an AlarmService attached, and the program run as a child process.
// Times in the table are minutes counted from kBase, turned into dates by at and back by minuteOf.
// For a table row, runPass turns text into stored values and a PassReport, the evaluator judges
// them, and changeText turns the changes back into text to compare. Passes build on what earlier
// ones left in the database, so their order matters.
const QDateTime kBase(QDate(2026, 1, 1), QTime(0, 0));

QDateTime at(int minute)
{
    return kBase.addSecs(qint64(minute) * 60);
}

// The reverse of at, with seconds dropped: 00:41:00 gives 41. An invalid time gives -1, which no
// minute from kBase on can give.
int minuteOf(const QDateTime &t)
{
    return t.isValid() ? int(kBase.secsTo(t) / 60) : -1;
}

// The decimal point is passed explicitly, so 9.5 is written as the table has it whatever the
// locale.
QString number(double v)
{
    return Formats::formatGeneral(v, QLatin1Char('.'));
}

void writeFile(const QString &path, const QByteArray &text)
{
    // Opening for writing empties an existing file, which lets cfglan.ini be rewritten for each
    // pass. QVERIFY returns from this helper on failure, not from the test that called it, so the
    // helper must return nothing.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The data lines of "kelvara-cli alarms" (its first line names the columns).
QStringList rows(const QString &out)
{
    // Skipping empty parts drops the one after the last line break, so the list's size is the
    // number of alarms; output with just the column names gives an empty list.
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
}

} // namespace

class TestAlarms : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Counts the databases asked for, so file names do not repeat in a folder that lasts as long
    // as the test object and a row never meets the data of another.
    int m_case = 0;

    // A fresh database of the engine: a new file, or a new database on the test server.
    QString freshLocation(const QString &engine)
    {
        ++m_case;
        if (engine == QLatin1String("file"))
            return m_dir.filePath(QStringLiteral("db%1.sqlite").arg(m_case));
        // On failure the returned text is empty and can't tell why, so the reason is logged here.
        QString error;
        const QString uri = PgTestServer::freshDatabase(QStringLiteral("kelvara_alarms"), &error);
        if (uri.isEmpty())
            qWarning() << error;
        return uri;
    }
    // The file engine needs nothing. The server rows can run just when a test server is
    // configured, and passes() skips them otherwise.
    static bool engineReady(const QString &engine)
    {
        if (engine == QLatin1String("file"))
            return true;
        return PgTestServer::configured();
    }

    // Logger 1001 "Chłodnia" with channel c1 (limits 2..8, delay 5) and c2 (30..70, delay 5);
    // returns the channels' keys.
    static QList<qint64> fixture(Database &db)
    {
        db::Connection &c = db.connection();
        c.exec("INSERT INTO devices (deviceID, type, name) VALUES (1001, 'TQ152', 'Chłodnia')");
        c.exec("INSERT INTO channels (devid, channel, munit, name) VALUES (1001, 1, 'C', 'temperatura')");
        c.exec("INSERT INTO channels (devid, channel, munit, name) VALUES (1001, 2, '%', 'wilgotność')");
        QList<qint64> pids;
        // The order by channel number puts c1 at index 0 and c2 at index 1; runPass and changeText
        // both rely on that to translate between names and keys.
        db::Statement q(c, "SELECT rowid FROM channels ORDER BY channel");
        while (q.executeStep())
            pids << q.getColumn(0).getInt64();
        alarms::AlarmStore store(c);
        // The fields are key, lower limit, upper limit and delay in minutes. With a delay of 5,
        // values outside at minutes 4 to 8 and back inside at 9 raise nothing, while an excursion
        // from minute 3 still going on at 8 does.
        store.setLimits({pids.value(0), 2.0, 8.0, 5});
        store.setLimits({pids.value(1), 30.0, 70.0, 5});
        return pids;
    }

    // One pass of the mini-language, items separated by ";":
    //   "c1 0-9 9.5"   channel c1 (or c2) has the value 9.5 at minutes 0..9
    //   "task a fail"  the task "a" failed ("ok": it passed)
    //   "file 1001 low" an imported file of logger 1001 with the low-battery flag ("ok": without)
    //   "drop c1"      the limits of c1 are removed
    //   "delay c1 0"   the delay of c1 becomes 0 minutes
    //   "end 40"       the pass ends at minute 40 (default: one minute after its newest value)
    // Values are written as an import writes them: one replaces the value stored at its time, and
    // the alarms learn what was written.
    static alarms::PassReport runPass(Database &db, const QList<qint64> &pids, const QString &pass, int *lastMinute)
    {
        alarms::PassReport r;
        int end = -1;
        for (const QString &item : pass.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList w = item.simplified().split(QLatin1Char(' '));
            if (w.value(0).startsWith(QLatin1Char('c'))) {
                const qint64 pid = pids.value(w.value(0).mid(1).toInt() - 1);
                const QStringList range = w.value(1).split(QLatin1Char('-'));
                const int from = range.value(0).toInt(), to = range.value(range.size() - 1).toInt();
                const auto writer = db::MeasurementWriter::create(db.connection());
                writer->addBatchHook(alarms::AlarmStore::importHook());
                writer->begin();
                for (int m = from; m <= to; ++m) {
                    writer->add(pid, Formats::formatDateTime(at(m)).toLatin1(), 0, w.value(2).toDouble());
                    *lastMinute = qMax(*lastMinute, m);
                }
                writer->commit();
            } else if (w.value(0) == QLatin1String("task")) {
                alarms::PassReport::Task t;
                t.name = w.value(1);
                t.passed = w.value(2) == QLatin1String("ok");
                t.reason = t.passed ? QString() : QStringLiteral("no answer");
                r.tasks << t;
            } else if (w.value(0) == QLatin1String("file")) {
                alarms::PassReport::Task t;
                t.name = QStringLiteral("t") + w.value(1);
                t.passed = true;
                t.files << alarms::PassReport::File{w.value(1).toLongLong(), w.value(2) == QLatin1String("low"), true};
                r.tasks << t;
            } else if (w.value(0) == QLatin1String("drop")) {
                alarms::AlarmStore(db.connection()).setLimits({pids.value(w.value(1).mid(1).toInt() - 1), {}, {}, 0});
            } else if (w.value(0) == QLatin1String("delay")) {
                alarms::AlarmStore store(db.connection());
                alarms::ChannelLimits l = store.limits(pids.value(w.value(1).mid(1).toInt() - 1));
                l.delayMinutes = w.value(2).toInt();
                store.setLimits(l);
            } else if (w.value(0) == QLatin1String("end")) {
                end = w.value(1).toInt();
            }
        }
        r.end = at(end >= 0 ? end : *lastMinute + 1);
        return r;
    }

    // A change as the table writes it: "+limit c1 upper 9.5 from 3", "-limit c1 upper 9.5 from 3 to 11",
    // "+silent a", "+battery 1001", "+stale c1 from 5", "-stale c1 from 5 to 41".
    static QString changeText(const alarms::Change &c, const QList<qint64> &pids)
    {
        const alarms::Alarm &a = c.alarm;
        QString s =
            (c.type == alarms::Change::Raised ? QStringLiteral("+") : QStringLiteral("-")) + alarms::kindKey(a.kind);
        // A key that is not in pids has index -1 and shows as "c0", which matches no expected
        // text.
        const QString channel = QStringLiteral(" c%1").arg(pids.indexOf(a.pid) + 1);
        switch (a.kind) {
        case alarms::Kind::Limit:
            s += channel + QLatin1Char(' ') + a.side + QLatin1Char(' ') + number(a.extreme)
                 + QStringLiteral(" from %1").arg(minuteOf(a.start));
            break;
        case alarms::Kind::Stale:
            s += channel + QStringLiteral(" from %1").arg(minuteOf(a.start));
            break;
        case alarms::Kind::Silent:
            s += QLatin1Char(' ') + a.task;
            break;
        case alarms::Kind::Battery:
            s += QLatin1Char(' ') + QString::number(a.deviceId);
            break;
        }
        // The end is added when there is one. An excursion that came back inside has it, but an
        // alarm cleared by "drop c1" is expected without "to", as no value ended it.
        if (a.end.isValid())
            s += QStringLiteral(" to %1").arg(minuteOf(a.end));
        return s;
    }

    // English is fixed because the tests search the output for its words; data decides which
    // settings and tasks the run sees.
    ProgramRun cli(const QString &data, const QStringList &args)
    {
        return runProgram("kelvara-cli", QStringList{"--data-dir", data, "--lang", "en"} + args, 120000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A server that is configured but can't be reached fails the whole run here. Without this
        // check its rows would fail one by one, each with a less direct message.
        if (PgTestServer::configured()) {
            QString why;
            QVERIFY2(PgTestServer::available(&why), qPrintable(why));
        }
    }

    // Passes one after another; each pass's changes, the passes separated by " | ".
    void passes_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("silentPasses");
        QTest::addColumn<int>("staleMinutes");
        QTest::addColumn<QString>("passes");
        QTest::addColumn<QString>("changes");
        const struct
        {
            const char *name;
            int silent, stale;
            const char *passes, *changes;
        } cases[] = {
            {"an excursion shorter than the delay raises nothing", 3, 0, "c1 0-3 5; c1 4-8 9; c1 9-12 5", ""},
            {"a value on the limit is inside", 3, 0, "c1 0-20 8; c2 0-20 30", ""},
            {"a long excursion: one alarm, then one clearing", 3, 0,
             "c1 0-2 5; c1 3-9 9; c1 10 9.5 | c1 11-20 9.2 | c1 21 5",
             "+limit c1 upper 9.5 from 3 | | -limit c1 upper 9.5 from 3 to 21"},
            {"an excursion spread over passes is followed", 3, 0, "c1 0-2 5; c1 3-6 9 | c1 7-8 9.5 | c1 9 4",
             " | +limit c1 upper 9.5 from 3 | -limit c1 upper 9.5 from 3 to 9"},
            {"two channels at once are two alarms", 3, 0, "c1 0-9 1; c2 0-9 80 | c1 10 5; c2 10 50",
             "+limit c1 lower 1 from 0, +limit c2 upper 80 from 0 | -limit c1 lower 1 from 0 to 10, -limit c2 upper 80 "
             "from 0 to 10"},
            {"across from one side to the other", 3, 0, "c1 0-9 9; c1 10-19 1",
             "+limit c1 upper 9 from 0, -limit c1 upper 9 from 0 to 10, +limit c1 lower 1 from 10"},
            {"a short return inside ends the excursion", 3, 0, "c1 0-3 9; c1 4 5; c1 5-8 9", ""},
            {"a logger silent for N passes", 3, 0,
             "task a fail | task a fail | task a fail; task b ok | task a fail | task a ok",
             " | | +silent a | | -silent a"},
            {"one pass that answers breaks the row", 2, 0, "task a fail | task a ok | task a fail | task a fail",
             " | | | +silent a"},
            {"the low-battery flag", 3, 0, "file 1001 ok | file 1001 low | file 1001 low | file 1001 ok",
             " | +battery 1001 | | -battery 1001"},
            {"a channel without new values", 3, 30, "c1 0-5 5; end 20 | end 40 | end 50 | c1 41 5; end 42",
             " | +stale c1 from 5 | | -stale c1 from 5 to 41"},
            {"removing the limits clears the channel's alarm", 3, 0, "c1 0-9 9 | drop c1 | c1 10-20 9",
             "+limit c1 upper 9 from 0 | -limit c1 upper 9 from 0 | "},
            {"stale off: nothing", 3, 0, "c1 0-5 5; end 20 | end 400", " | "},
            // Values with times older than the newest one seen: a logger whose clock went back, a
            // value imported again with another value.
            {"a logger whose clock went back", 3, 0, "c1 100-130 5 | c1 0-28 9.5; delay c1 0",
             " | +limit c1 upper 9.5 from 0, -limit c1 upper 9.5 from 0 to 100"},
            {"older values shorter than the delay", 3, 0, "c1 100-130 5 | c1 0-3 9.5", " | "},
            {"a stored value replaced by one outside", 3, 0, "delay c1 0; c1 0-20 5 | c1 10 999",
             " | +limit c1 upper 999 from 10, -limit c1 upper 999 from 10 to 11"},
            {"the newest value replaced by one outside", 3, 0, "delay c1 0; c1 0-20 5 | c1 20 999 | c1 21 5",
             " | +limit c1 upper 999 from 20 | -limit c1 upper 999 from 20 to 21"},
            {"older values that lengthen an excursion to its delay", 3, 0,
             "c1 0-9 5; c1 10-12 9; c1 13-20 5 | c1 5-9 9",
             " | +limit c1 upper 9 from 5, -limit c1 upper 9 from 5 to 13"},
            {"the same values again raise nothing again", 3, 0,
             "c1 0-9 9 | c1 0-9 9 | c1 10 5 | c1 0-10 9; c1 11 5 | c1 0-9 9",
             "+limit c1 upper 9 from 0 | | -limit c1 upper 9 from 0 to 10 | | "},
            {"older values inside an open excursion", 3, 0, "c1 0-9 9 | c1 3 9.8 | c1 10 5",
             "+limit c1 upper 9 from 0 | | -limit c1 upper 9.8 from 0 to 10"},
            {"older values of both channels in one pass", 3, 0, "c1 50-60 5; c2 50-60 50 | c1 0-9 1; c2 20-29 80",
             " | +limit c1 lower 1 from 0, -limit c1 lower 1 from 0 to 50, +limit c2 upper 80 from 20, -limit c2 "
             "upper 80 from 20 to 50"},
        };
        for (const char *engine : {"file", "server"})
            for (const auto &c : cases)
                QTest::addRow("%s: %s", engine, c.name) << QString::fromLatin1(engine) << c.silent << c.stale
                                                        << QString::fromUtf8(c.passes) << QString::fromUtf8(c.changes);
    }
    void passes()
    {
        QFETCH(QString, engine);
        QFETCH(int, silentPasses);
        QFETCH(int, staleMinutes);
        QFETCH(QString, passes);
        QFETCH(QString, changes);
        if (!engineReady(engine))
            QSKIP("No PostgreSQL test server: run this test through ctest");
        Database db;
        QVERIFY(db.OpenBase(freshLocation(engine)));
        const QList<qint64> pids = fixture(db);
        alarms::AlarmSettings settings;
        settings.silentPasses = silentPasses;
        settings.staleMinutes = staleMinutes;
        alarms::AlarmEvaluator evaluator(db.connection(), settings);
        QStringList got;
        int last = -1;
        for (const QString &pass : passes.split(QLatin1Char('|'))) {
            QStringList texts;
            for (const alarms::Change &c : evaluator.evaluate(runPass(db, pids, pass, &last)))
                texts << changeText(c, pids);
            got << texts.join(QStringLiteral(", "));
        }
        QStringList expected = changes.split(QLatin1Char('|'));
        for (QString &e : expected)
            e = e.trimmed();
        QCOMPARE(got, expected);

        // The log holds what the passes reported: every alarm raised once, the ones not cleared
        // open.
        int raised = 0, cleared = 0;
        for (const QString &pass : std::as_const(got))
            for (const QString &c : pass.split(QStringLiteral(", "), Qt::SkipEmptyParts))
                ++(c.startsWith(QLatin1Char('+')) ? raised : cleared);
        alarms::AlarmStore store(db.connection());
        QCOMPARE(store.list().size(), raised);
        QCOMPARE(store.list(alarms::AlarmStore::Filter::Open).size(), raised - cleared);
    }

    // Two evaluations at once on one database (two services, two workstations) take turns: each
    // alarm is raised once and its message queued once.
    void simultaneousEvaluationsRaiseOnce_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("file") << QStringLiteral("file");
        QTest::newRow("server") << QStringLiteral("server");
    }
    void simultaneousEvaluationsRaiseOnce()
    {
        QFETCH(QString, engine);
        if (!engineReady(engine))
            QSKIP("No PostgreSQL test server: run this test through ctest");
        const QString location = freshLocation(engine);
        Database db;
        QVERIFY(db.OpenBase(location));
        const QList<qint64> pids = fixture(db);
        alarms::Outbox(db.connection()).ensureTables();
        constexpr int Rounds = 8;
        int raised = 0;
        for (int round = 0; round < Rounds; ++round) {
            // Each round a new excursion of c1, back inside at its end; written as another
            // workstation's import would be, so that only the evaluation's own turn-taking counts.
            const int base = round * 20;
            db::Statement insert(db.connection(), "INSERT INTO meas (pid, date, value) VALUES (:pid, :date, :value)");
            for (int m = base; m <= base + 15; ++m) {
                insert.reset();
                insert.bind(":pid", pids.value(0));
                insert.bind(":date", Formats::formatDateTime(at(m)));
                insert.bind(":value", m >= base + 4 && m < base + 15 ? 9.5 : 5.0);
                insert.exec();
            }
            alarms::PassReport pass;
            pass.end = at(base + 16);
            std::latch start(2);
            int changes[2] = {0, 0};
            QString errors[2];
            auto evaluate = [&](int n) {
                try {
                    Database own;
                    if (!own.OpenBase(location)) {
                        errors[n] = QStringLiteral("not opened");
                        start.count_down();
                        return;
                    }
                    alarms::Outbox outbox(own.connection());
                    alarms::AlarmEvaluator evaluator(own.connection(), alarms::AlarmSettings());
                    start.arrive_and_wait();
                    changes[n] = int(evaluator.evaluate(pass, &outbox).size());
                } catch (const std::exception &e) {
                    errors[n] = QString::fromUtf8(e.what());
                }
            };
            std::thread a(evaluate, 0), b(evaluate, 1);
            a.join();
            b.join();
            QVERIFY2(errors[0].isEmpty() && errors[1].isEmpty(), qPrintable(errors[0] + errors[1]));
            // One of them raised and cleared the round's alarm, the other found nothing new.
            QCOMPARE(changes[0] + changes[1], 2);
            raised += 1;
        }
        alarms::AlarmStore store(db.connection());
        QCOMPARE(int(store.list().size()), raised);
        QCOMPARE(int(db.connection().execAndGet("SELECT count(*) FROM alarm_mail").getInt64()), Rounds);
    }

    // A deletion ends the alarms it makes moot, with the reason, in its own transaction, and
    // what the evaluation kept of them goes: the next pass raises nothing for what is gone, and
    // judges again what is left of an excursion whose start was deleted.
    void deletionEndsTheAlarmsItMakesMoot_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>(
            "deletion"); // "device", "all devices", "measurements", "from 10 to 14", "from 16 to 18"
        QTest::addColumn<int>("ended");
        QTest::addColumn<QString>("next"); // the next pass's changes
        const struct
        {
            const char *name, *deletion;
            int ended;
            const char *next;
        } cases[] = {
            {"the device", "device", 2, ""},
            {"every device", "all devices", 2, ""},
            {"all its measurements", "measurements", 1, ""},
            {"the excursion's start", "from 10 to 14", 1, "+limit c1 upper 9 from 15"},
            {"values after the start", "from 16 to 18", 0, ""},
        };
        for (const char *engine : {"file", "server"})
            for (const auto &c : cases)
                QTest::addRow("%s: %s", engine, c.name)
                    << QString::fromLatin1(engine) << QString::fromLatin1(c.deletion) << c.ended
                    << QString::fromLatin1(c.next);
    }
    void deletionEndsTheAlarmsItMakesMoot()
    {
        QFETCH(QString, engine);
        QFETCH(QString, deletion);
        QFETCH(int, ended);
        QFETCH(QString, next);
        if (!engineReady(engine))
            QSKIP("No PostgreSQL test server: run this test through ctest");
        Database db;
        QVERIFY(db.OpenBase(freshLocation(engine)));
        const QList<qint64> pids = fixture(db);
        alarms::AlarmSettings settings;
        settings.staleMinutes = 30;
        alarms::AlarmEvaluator evaluator(db.connection(), settings);
        int last = -1;
        // c1 above its limit from minute 10 on; the logger's battery low.
        const QList<alarms::Change> first = evaluator.evaluate(
            runPass(db, pids, QStringLiteral("c1 0-9 5; c1 10-29 9; c2 0-29 50; file 1001 low"), &last));
        QCOMPARE(first.size(), 2);

        admin::DeviceDeletion ops(db);
        admin::DeletionResult r;
        if (deletion == QLatin1String("device")) {
            r = ops.deleteDevice(1001, nullptr);
        } else if (deletion == QLatin1String("all devices")) {
            r = ops.deleteAllDevices(nullptr);
        } else {
            admin::MeasurementRange range;
            if (deletion != QLatin1String("measurements")) {
                const QStringList w = deletion.split(QLatin1Char(' '));
                range.all = false;
                range.from = Formats::formatDateTime(at(w.value(1).toInt()));
                range.to = Formats::formatDateTime(at(w.value(3).toInt()));
            }
            r = ops.deleteMeasurements({pids.value(0)}, range);
        }
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.alarmsEnded, ended);
        alarms::AlarmStore store(db.connection());
        int withReason = 0;
        for (const alarms::Alarm &a : store.list())
            if (!a.open())
                withReason += a.clearReason.isEmpty() ? 0 : 1;
        QCOMPARE(withReason, ended);
        QCOMPARE(int(store.list(alarms::AlarmStore::Filter::Open).size()), 2 - ended);

        // Long after: no channel without new values, nothing raised again for what is gone.
        alarms::PassReport later;
        later.end = at(600);
        QStringList texts;
        for (const alarms::Change &c : evaluator.evaluate(later))
            if (c.alarm.kind == alarms::Kind::Limit)
                texts << changeText(c, pids);
            else if (deletion.contains(QLatin1String("device")))
                texts << alarms::kindKey(c.alarm.kind);
        QCOMPARE(texts.join(QStringLiteral(", ")), next);
        if (deletion.contains(QLatin1String("device"))) {
            for (const char *table : {"alarm_limits", "alarm_excursion", "alarm_seen", "alarm_imported", "alarm_task"})
                QCOMPARE(db.connection().execAndGet(std::string("SELECT count(*) FROM ") + table).getInt64(), 0);
        }
    }

    // An alarm's ID that is not a positive number is wrong use, told as such.
    void acknowledgeTakesAPositiveId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("negative") << QStringLiteral("-1");
        QTest::newRow("not a number") << QStringLiteral("abc");
        QTest::newRow("zero") << QStringLiteral("0");
    }
    void acknowledgeTakesAPositiveId()
    {
        QFETCH(QString, id);
        QTemporaryDir data;
        const ProgramRun r = cli(data.path(), {"alarms", "ack", id, "--db", m_dir.filePath("none.sqlite")});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("a positive number, not ") + id), qPrintable(r.err));
    }

    // What a scheduled pass did reaches the alarms: the low-battery flag of an imported file,
    // and a task whose logger does not answer, with the reason, as a warning of the log.
    void scheduledPassReachesTheAlarms()
    {
        const QString root = m_dir.filePath(QStringLiteral("plumbing/"));
        // data ends with a slash because file names are simply appended to it below; storage and
        // files are joined with a slash where needed.
        const QString data = root + "data/", storage = root + "storage", files = root + "logger";
        QVERIFY(QDir().mkpath(data));
        QVERIFY(QDir().mkpath(storage));
        QVERIFY(QDir().mkpath(files));
        LoggerFileGenerator::Options o;
        o.deviceType = QStringLiteral("TQ152");
        o.id = 1001;
        o.channels = 2;
        o.records = 5;
        o.lowBatteryBefore = {3};
        QVERIFY(LoggerFileGenerator(o).writeFile(files + "/" + LoggerFileGenerator::fileName(o)).ok);
        // One simulator offers the low-battery file, the other keeps silent; task a is pointed at
        // the first and task b at the second.
        LoggerSimProcess sim, silent;
        QVERIFY(sim.start({"--folder", files}));
        QVERIFY(silent.start({"--silent"}));
        writeFile(data + "timetable.ini", "[a]\nIP=127.0.0.1\nct=UDP\n[b]\nIP=127.0.0.1\nct=UDP\n");
        // The ports are known once both simulators have started, so this file can't be written any
        // earlier.
        writeFile(data + "cfglan.ini", "[a]\nIP=127.0.0.1\nPort=" + sim.portText().toUtf8()
                                           + "\nState=1\n[b]\nIP=127.0.0.1\nPort=" + silent.portText().toUtf8()
                                           + "\nState=1\n");
        // A single unanswered pass is now enough for the silent alarm, which this test needs
        // because it runs just one.
        writeFile(data + "Kelvara.ini", "[alarmy]\nSilentPasses=1\n");
        TinifilePlus config(data + "Kelvara.ini");
        Database db;
        QVERIFY(db.OpenBase(root + "db.sqlite"));
        app::JobContext context;
        context.folders.dataFolder = data;
        context.folders.programFolder = context.folders.productFolder = TestEnv::binDir();
        context.folders.deviceCfgFolder = TestEnv::binDir() + "devicecfg/";
        // The context holds the addresses of config and db, so both are declared ahead of it and
        // of the scheduler and service that use it.
        context.config = &config;
        context.db = &db;
        lan::SchedulerSettings settings;
        settings.storageFolder = storage;
        settings.localPort = 0;
        // The silent logger is waited for until the time for a reply runs out, so a short one
        // keeps the test quick.
        settings.timings = lan::ProtocolTimings::forReplyMs(600);
        settings.taskGapMs = 10;
        settings.service = true;
        lan::Scheduler scheduler(context, settings);
        // The import step and the alarm service are both in place before start: the battery alarm
        // depends on a file having been imported, and the service has to hear of the pass.
        scheduler.setImportStep(lan::ScheduledImport(context, true, QStringLiteral("pl"), {}));
        alarms::AlarmService service(context, QLatin1Char('.'));
        QList<alarms::Change> noticed;
        // Changes are appended, so the total below counts those of all notices, however many calls
        // bring them.
        service.setNotice([&](const QList<alarms::Change> &changes) { noticed += changes; });
        service.attach(scheduler);
        QStringList warnings;
        // The filter on the word keeps other warnings, such as those about the logger that does
        // not answer, out of the count.
        connect(&scheduler, &lan::Scheduler::logged, [&](const QString &text, bool, app::LogLevel level) {
            if (level == app::LogLevel::Warning && text.contains(QLatin1String("Alarm")))
                warnings << text;
        });
        bool ended = false;
        // Connected before start, since a signal sent with nobody connected is lost and the wait
        // below would run to its limit.
        connect(&scheduler, &lan::Scheduler::ended, [&] { ended = true; });
        scheduler.start(true);
        // Keeps the event loop turning while it waits, up to 60 seconds, so sockets and timers of
        // this thread can work.
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);

        // Exactly two changes are expected, in this order: the silent task b, then the battery of
        // logger 1001. Anything more would mean that task a was reported as silent too or that a
        // change was noticed twice.
        QCOMPARE(noticed.size(), 2);
        QCOMPARE(noticed.at(0).alarm.kind, alarms::Kind::Silent);
        QCOMPARE(noticed.at(0).alarm.task, QStringLiteral("b"));
        QVERIFY(!noticed.at(0).alarm.reason.isEmpty());
        QCOMPARE(noticed.at(1).alarm.kind, alarms::Kind::Battery);
        QCOMPARE(noticed.at(1).alarm.deviceId, 1001);
        QCOMPARE(warnings.size(), 2);
        // The log must agree with the notices: both alarms are stored and neither has been
        // cleared.
        QCOMPARE(alarms::AlarmStore(db.connection()).list(alarms::AlarmStore::Filter::Open).size(), 2);
    }

    // "kelvara-cli schedule --once" over a simulated logger: a pass whose values stay above the
    // upper limit longer than the delay raises one alarm, a pass with nothing new changes
    // nothing, and a pass with the values back inside clears it once.
    void scheduledPassesRaiseAndClear()
    {
        const QString root = m_dir.filePath(QStringLiteral("e2e/"));
        const QString data = root + "data/", storage = root + "storage", db = root + "db.sqlite";
        QVERIFY(QDir().mkpath(data));
        QVERIFY(QDir().mkpath(storage));
        writeFile(data + "Kelvara.ini", "[Konfiguracja]\ncsvfolder=" + storage.toUtf8() + "\n");
        writeFile(data + "timetable.ini", "[a]\nIP=127.0.0.1\nct=UDP\n");

        // Channel 1 of these files reads 1.0, 1.1, 1.2 ... one value a minute.
        LoggerFileGenerator::Options o;
        o.deviceType = QStringLiteral("TQ152");
        o.id = 1001;
        o.channels = 2;
        o.realisticValues = false;
        o.start = kBase;
        o.records = 5;
        const QString first = root + "first.csv";
        QVERIFY(LoggerFileGenerator(o).writeFile(first).ok);
        ProgramRun r = cli(data, {"import", "--db", db, "--register", first});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        r = cli(data,
                {"device", "limits", "1001", "1", "--upper", "2.05", "--delay", "10", "--reason", "próba", "--db", db});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QVERIFY2(r.out.contains("upper\t2.05") && r.out.contains("delay\t10"), qPrintable(r.out));

        int passNo = 0;
        auto pass = [&](std::optional<QDateTime> fileStart, int records) {
            const QString folder = root + QStringLiteral("logger%1").arg(++passNo);
            QDir().mkpath(folder);
            if (fileStart) {
                LoggerFileGenerator::Options f = o;
                f.start = *fileStart;
                f.records = records;
                LoggerFileGenerator(f).writeFile(folder + "/" + LoggerFileGenerator::fileName(f));
            }
            LoggerSimProcess sim;
            if (!sim.start({"--folder", folder}))
                return ProgramRun{};
            writeFile(data + "cfglan.ini", "[a]\nIP=127.0.0.1\nPort=" + sim.portText().toUtf8() + "\nState=1\n");
            return cli(data, {"schedule", "--once", "--local-port", "0", "--reply-timeout", "600", "--db", db});
        };

        // 00:05 to 00:34: above 2.05 from 00:16 on, 18 minutes, longer than the delay.
        r = pass(at(5), 30);
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QCOMPARE(r.err.count(QStringLiteral("Alarm: ")), 1); // a raised alarm is a warning
        r = cli(data, {"alarms", "--db", db});
        QCOMPARE(r.code, 0);
        QStringList list = rows(r.out);
        QCOMPARE(list.size(), 1);
        for (const char *part :
             {"ID 1001", "channel ", "above the limit 2.05", "highest value 3.9", "from 2026-01-01 00:16:00"})
            QVERIFY2(list.first().contains(QLatin1String(part)), qPrintable(list.first() + " lacks " + part));
        QVERIFY2(!list.first().contains(" to 20"), qPrintable(list.first()));
        // --since (the time the alarm was raised, by the clock) reads its time as the range options do.
        QCOMPARE(rows(cli(data, {"alarms", "--since", "2000-01-01", "--db", db}).out).size(), 1);
        QCOMPARE(rows(cli(data, {"alarms", "--since", "2999-12-31 23:59", "--db", db}).out).size(), 0);
        r = cli(data, {"alarms", "--since", "yesterday", "--db", db});
        QCOMPARE(r.code, 2);
        QVERIFY2(
            r.err.contains(QStringLiteral("--since takes a date and time \"yyyy-MM-dd[ HH:mm[:ss]]\", not: yesterday")),
            qPrintable(r.err));

        // A pass that brings nothing new.
        r = pass(std::nullopt, 0);
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QVERIFY2(!(r.out + r.err).contains(QStringLiteral("Alarm")), qPrintable(r.out + r.err));
        QCOMPARE(rows(cli(data, {"alarms", "--open", "--db", db}).out).size(), 1);

        // The values back inside from 00:35 on.
        r = pass(at(35), 5);
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QCOMPARE(r.out.count(QStringLiteral("Alarm ended: ")), 1);
        QVERIFY2(!r.err.contains(QStringLiteral("Alarm")), qPrintable(r.err));
        QCOMPARE(rows(cli(data, {"alarms", "--open", "--db", db}).out).size(), 0);
        list = rows(cli(data, {"alarms", "--db", db}).out);
        QCOMPARE(list.size(), 1);
        QVERIFY2(list.first().contains("to 2026-01-01 00:35:00"), qPrintable(list.first()));

        // Acknowledged once, by this user.
        const QString id = list.first().section(QLatin1Char('\t'), 0, 0);
        QCOMPARE(cli(data, {"alarms", "ack", id, "--db", db}).code, 0);
        QCOMPARE(cli(data, {"alarms", "ack", id, "--db", db}).code, 1);
        QCOMPARE(cli(data, {"alarms", "ack", "999", "--db", db}).code, 1);
        list = rows(cli(data, {"alarms", "--db", db}).out);
        QVERIFY2(list.value(0).endsWith(alarms::AlarmStore::currentUser()), qPrintable(list.value(0)));
    }
};

QTEST_GUILESS_MAIN(TestAlarms)
#include "tst_alarms.moc"
