#include "core/logfile/registrationwriter.h"

#include "core/app/textutils.h"
#include "core/db/database.h"
#include "core/db/databaseerror.h"
#include "core/db/sqldialect.h"
#include "core/logfile/busyretry.h"
#include "core/logfile/importer.h"

namespace logfile {

QList<qint64> channelKeysOf(db::Connection &db, qint64 id)
{
    QList<qint64> keys;
    db::Statement q(db, QStringLiteral("SELECT * FROM channels WHERE devid=:id")
                            + db::dialect::scanOrder(db.engine(), "rowid"));
    q.bind(":id", static_cast<int64_t>(id));
    while (q.executeStep())
        keys << q.getColumn("rowid").getInt64();
    return keys;
}

QString RegistrationWriter::failureText(const db::SqlError &e, qint64 id, const QString &channelName)
{
    return channelName.isEmpty() ? Importer::tr("Błąd rejestracji urządzenia") + QStringLiteral(": ")
                                       + db::errorText(e, Importer::tr("rejestracja urządzenia ID = %1").arg(id))
                                 : Importer::tr("Błąd dodania kanału") + QLatin1Char(' ') + channelName;
}

RegistrationWriter::Result RegistrationWriter::write(qint64 id, const QString &deviceType, int channels,
                                                     const ImportPrompts::Registration &reg)
{
    Result result;
    QString channelName;
    try {
        // One transaction that takes the write lock first: a logger is registered whole or not
        // at all, and two programs registering the same new logger at once register it once.
        db::Transaction transaction(m_db, db::Connection::Begin::Immediate);
        result.keys = channelKeysOf(m_db, id);
        if (!result.keys.isEmpty()) {
            transaction.commit();
            result.outcome = Outcome::Known;
            return result;
        }
        db::Statement dev(m_db, "INSERT INTO devices (deviceID,type,name) VALUES(:id, :type, :name)");
        dev.bind(":id", static_cast<int64_t>(id));
        dev.bind(":type", Database::utf8(deviceType));
        dev.bind(":name", Database::utf8(TextUtils::withoutControlChars(reg.deviceName)));
        dev.exec();
        db::Statement ch(m_db, "INSERT INTO channels (devid,channel,name,munit,report,color) "
                               "VALUES(:devid, :channel, :name, :munit, 0, :color)");
        for (int i = 1; i <= channels; ++i) {
            const ImportPrompts::Channel c =
                i <= reg.channels.size() ? reg.channels.at(i - 1) : ImportPrompts::Channel{};
            channelName = TextUtils::withoutControlChars(c.name);
            ch.reset();
            ch.bind(":devid", static_cast<int64_t>(id));
            ch.bind(":channel", i);
            ch.bind(":name", Database::utf8(channelName));
            ch.bind(":munit", Database::utf8(TextUtils::withoutControlChars(c.unit)));
            ch.bind(":color", c.color);
            ch.exec();
        }
        channelName.clear();
        // The engines number new rows each their own way: the keys are read back, in order.
        const QList<qint64> keys = channelKeysOf(m_db, id);
        writePatiently([&] { transaction.commit(); }, m_prompts, m_stop, 0);
        result.keys = keys;
        result.outcome = Outcome::Registered;
        return result;
    } catch (const db::SqlError &e) {
        result.failure = failureText(e, id, channelName);
        result.keys.clear();
        // Another workstation registered the same logger a moment earlier: the server's unique
        // key refused this one, and the logger is taken as it was registered there. (The file's
        // write lock, taken first, lets no one in between: there the logger is still unknown.)
        if (db::isConstraintViolation(e)) {
            try {
                result.keys = channelKeysOf(m_db, id);
                if (!result.keys.isEmpty()) {
                    result.outcome = Outcome::Known;
                    return result;
                }
            } catch (const db::SqlError &) {
                // The first error is the one told.
            }
        }
        result.outcome = Outcome::Failed;
        return result;
    }
}

} // namespace logfile
