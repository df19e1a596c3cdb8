#include "core/db/databasecopy.h"

#include "core/app/msg.h"
#include "core/db/database.h"
#include "core/db/databaseerror.h"
#include "core/db/databasemessages.h"
#include "core/db/measurementwriter.h"

#include <QFileInfo>
#include <QMap>

#include <cmath>

namespace db {

namespace {

// Collects what opening says, to give it as the reason of a failed copy.
class Collected : public DatabaseMessages
{
public:
    void showMessage(const QString &text) override { lines << text; }
    void showError(const QString &, const QString &text) override { lines << text; }
    QStringList lines;
};

struct ChannelFigures
{
    qint64 count = 0;
    double sum = 0;
};

// Every channel's count and sum of values, in one pass over the values.
QMap<qint64, ChannelFigures> figures(Connection &c)
{
    QMap<qint64, ChannelFigures> f;
    Statement q(c, "SELECT pid, count(*), sum(value) FROM meas GROUP BY pid");
    while (q.executeStep())
        f.insert(q.getColumn(0).getInt64(), {q.getColumn(1).getInt64(), q.getColumn(2).getDouble()});
    return f;
}

qint64 count(Connection &c, const char *table)
{
    return c.execAndGet(std::string("SELECT count(*) FROM ") + table).getInt64();
}

bool sameSum(double a, double b)
{
    // The engines add the same values in their own order: the last bits may differ.
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

} // namespace

DatabaseCopy::Result DatabaseCopy::run(const QString &from, const QString &to,
                                       const std::function<void(qint64)> &progress)
{
    Result r;
    if (Database::displayLocation(from) == Database::displayLocation(to)) {
        r.error = Msg::tr("Źródło i cel kopii to ta sama baza danych");
        return r;
    }
    Database source;
    Database target;
    Collected opening;
    if (!Database::isServer(from) && !QFileInfo::exists(from)) {
        r.error = Msg::tr("Brak pliku bazy danych") + QStringLiteral(": ") + from;
        return r;
    }
    if (!source.OpenBase(from, &opening) || !target.OpenBase(to, &opening)) {
        r.error = opening.lines.join(QLatin1Char('\n'));
        return r;
    }
    try {
        Connection &s = source.connection();
        Connection &t = target.connection();
        const LongStatements readWhole(s), writeWhole(t); // every table, whole
        if (count(t, "devices") + count(t, "channels") + count(t, "meas") > 0) {
            r.error = Msg::tr("Baza docelowa nie jest pusta: %1").arg(Database::displayLocation(to));
            return r;
        }
        {
            Transaction tx(t);
            Statement dev(s, "SELECT deviceID, type, name FROM devices ORDER BY deviceID");
            Statement put(t, "INSERT INTO devices (deviceID, type, name) VALUES (:id, :type, :name)");
            while (dev.executeStep()) {
                put.reset();
                put.bind(1, dev.getColumn(0).getInt64());
                Database::bindValue(put, ":type", Database::value(dev.getColumn(1)));
                Database::bindValue(put, ":name", Database::value(dev.getColumn(2)));
                put.exec();
            }
            // The channels keep their keys: the values point at them.
            Statement ch(s, "SELECT rowid, devid, channel, munit, report, color, name FROM channels ORDER BY rowid");
            Statement putCh(t, "INSERT INTO channels (rowid, devid, channel, munit, report, color, name) "
                               "VALUES (:rowid, :devid, :channel, :munit, :report, :color, :name)");
            static const char *const names[] = {":rowid", ":devid", ":channel", ":munit", ":report", ":color", ":name"};
            while (ch.executeStep()) {
                putCh.reset();
                for (int i = 0; i < 7; ++i)
                    Database::bindValue(putCh, names[i], Database::value(ch.getColumn(i)));
                putCh.exec();
            }
            tx.commit();
        }
        if (t.engine() == Engine::PostgreSQL)
            t.exec("SELECT setval(pg_get_serial_sequence('channels', 'rowid'), (SELECT max(rowid) FROM channels))");
        // The values channel by channel, a batch per transaction.
        QList<qint64> pids;
        {
            Statement q(s, "SELECT rowid FROM channels ORDER BY rowid");
            while (q.executeStep())
                pids << q.getColumn(0).getInt64();
        }
        const std::unique_ptr<MeasurementWriter> writer = MeasurementWriter::create(t);
        qint64 done = 0;
        qint64 pending = 0;
        writer->begin();
        for (qint64 pid : pids) {
            Statement q(s, "SELECT date, event, value FROM meas WHERE pid=:pid ORDER BY date");
            q.bind(1, static_cast<std::int64_t>(pid));
            while (q.executeStep()) {
                const Column date = q.getColumn(0);
                const Column value = q.getColumn(2);
                writer->add(pid, QByteArray(date.getText(), date.getBytes()), q.getColumn(1).getInt(),
                            value.isNull() ? std::nan("") : value.getDouble());
                ++done;
                if (++pending >= 50000) {
                    writer->commit();
                    writer->begin();
                    pending = 0;
                    if (progress)
                        progress(done);
                }
            }
        }
        writer->commit();
        if (progress)
            progress(done);

        // Verified, not assumed.
        r.devices = count(s, "devices");
        r.channels = count(s, "channels");
        r.values = count(s, "meas");
        if (count(t, "devices") != r.devices || count(t, "channels") != r.channels || count(t, "meas") != r.values) {
            r.error = Msg::tr("Kopia niezgodna ze źródłem: inna liczba urządzeń, kanałów lub pomiarów");
            return r;
        }
        const QMap<qint64, ChannelFigures> a = figures(s);
        const QMap<qint64, ChannelFigures> b = figures(t);
        for (auto it = a.begin(); it != a.end(); ++it) {
            const ChannelFigures other = b.value(it.key());
            if (other.count != it->count || !sameSum(other.sum, it->sum)) {
                r.error = Msg::tr("Kopia niezgodna ze źródłem w kanale %1").arg(it.key());
                return r;
            }
        }
        r.ok = true;
    } catch (const std::exception &e) {
        r.error = db::errorText(e, Msg::tr("kopiowanie bazy danych"));
    }
    return r;
}

} // namespace db
