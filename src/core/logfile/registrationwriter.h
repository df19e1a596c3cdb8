#pragma once
#include "core/logfile/importprompts.h"

#include <QList>
#include <QString>

namespace db {
class Connection;
class SqlError;
} // namespace db

namespace logfile {

// The logger's channels in the database, channel 1 first.
QList<qint64> channelKeysOf(db::Connection &db, qint64 id);

// Writes a new logger with its channels into "devices" and "channels", whole or not at all.
class RegistrationWriter
{
public:
    enum class Outcome {
        Registered, // keys: the new channels
        Known,      // registered meanwhile by another program; keys: its channels
        Failed,     // nothing of the logger stays; failure says why
    };
    struct Result
    {
        Outcome outcome = Outcome::Failed;
        QList<qint64> keys;
        QString failure; // the message that tells a failed registration (also set with Known after an error)
    };

    // `stop` ends a wait for a busy database at the commit.
    RegistrationWriter(db::Connection &db, ImportPrompts &prompts, const bool &stop)
        : m_db(db), m_prompts(prompts), m_stop(stop)
    {}

    Result write(qint64 id, const QString &deviceType, int channels, const ImportPrompts::Registration &reg);

    // The message of a registration that failed on `e`, at the channel named (none: the device).
    static QString failureText(const db::SqlError &e, qint64 id, const QString &channelName = QString());

private:
    db::Connection &m_db;
    ImportPrompts &m_prompts;
    const bool &m_stop;
};

} // namespace logfile
