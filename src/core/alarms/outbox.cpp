/*
 * Holds alarm e-mails in the alarm_mail table from the moment changes are reported until a server
 * has taken them. Queueing turns one list of changes into one finished row; sending reads the rows
 * whose "sent" is NULL, oldest first, tries each through an SmtpSession and writes the outcome
 * into its row before going on to the next. The table is thus the shared state between passes:
 * attempts, last error and unconfirmed tries outlive the object. The table is brought up to date
 * before its first use.
 */
#include "core/alarms/alarmmail.h"
#include "core/alarms/alarmstexts.h"
#include "core/alarms/alarmtext.h"
#include "core/alarms/mailmessage.h"
#include "core/alarms/smtpsession.h"
#include "core/app/formats.h"
#include "core/db/schema.h"
#include "core/db/sqldialect.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

namespace alarms {

namespace {

// A message's longest exchange; a pass may try several.
constexpr int MessageTimeoutMs = 15000;

struct MailText
{
    QString subject;
    QString body;
};

// One change: its one text, so that a list of messages reads as the alarm log does, then when
// the alarm was raised and cleared.
QStringList changeLines(const Change &change, QChar mark)
{
    const Alarm &a = change.alarm;
    QStringList lines{AlarmText::changeLine(change, mark)};
    if (a.raised.isValid())
        lines << Texts::tr("Zgłoszony: %1").arg(Formats::dateTime(a.raised));
    // Only a Cleared change gets this line, even if the alarm already carries a clearing time.
    if (change.type == Change::Cleared && a.cleared.isValid())
        lines << Texts::tr("Zakończony: %1").arg(Formats::dateTime(a.cleared));
    return lines;
}

// The message about one pass's changes. One change: its text is the subject. More: the subject
// counts them, the text gives the first DigestLines in full and the number of the rest, which
// the alarm log holds.
MailText mailText(const QList<Change> &changes)
{
    const QChar mark = Formats::numberMark(Formats::language());
    MailText t;
    // The text repeats the subject, then a blank line, then the times: lines {A, B, C} give the
    // subject "A" and the text "A", "", "B", "C".
    if (changes.size() == 1) {
        const QStringList lines = changeLines(changes.first(), mark);
        t.subject = lines.first();
        t.body = (QStringList{t.subject, QString()} + lines.mid(1)).join(QLatin1Char('\n'));
        return t;
    }
    const auto raised =
        std::count_if(changes.cbegin(), changes.cend(), [](const Change &c) { return c.type == Change::Raised; });
    // Whatever is not Raised counts as cleared: 5 changes with 3 raised give "3" and "2".
    t.subject = Texts::tr("Alarmy Kelvara: zgłoszone %1, zakończone %2").arg(raised).arg(changes.size() - raised);
    QStringList lines;
    for (qsizetype i = 0; i < changes.size() && i < Outbox::DigestLines; ++i) {
        if (i > 0)
            lines << QString();
        lines << changeLines(changes.at(i), mark);
    }
    // DigestLines counts changes, not lines of text, since one change may take up to three lines;
    // with 4 changes more than DigestLines the number given is 4.
    if (changes.size() > Outbox::DigestLines)
        lines << QString()
              << Texts::tr("Pozostałe zmiany alarmów tego przebiegu, nie wymienione tutaj: %1 (pełna lista w dzienniku "
                           "alarmów)")
                     .arg(changes.size() - Outbox::DigestLines);
    t.body = lines.join(QLatin1Char('\n'));
    return t;
}

// The hourly count in sendPending() compares these texts in SQL, so the stored times and the bound
// of the hour have to come from this one format.
QString timeText(const QDateTime &t)
{
    return Formats::formatDateTime(t);
}

QString now()
{
    return timeText(QDateTime::currentDateTime());
}

} // namespace

Outbox::Outbox(db::Connection &connection) : m_c(connection)
{}

void Outbox::ensureTables()
{
    if (m_tablesReady)
        return;
    for (const std::string &sql : db::schema::create(m_c.engine(), db::schema::Part::Mail))
        m_c.exec(sql);
    // A table that already exists without this column gains it here; the default gives its rows 0,
    // no unconfirmed try so far.
    if (!db::dialect::hasColumn(m_c, "alarm_mail", "unconfirmed"))
        m_c.exec("ALTER TABLE alarm_mail ADD COLUMN unconfirmed INTEGER NOT NULL DEFAULT 0");
    // Set last, so that a call cut short by an exception is repeated in full the next time.
    m_tablesReady = true;
}

void Outbox::queue(const QList<Change> &changes)
{
    if (changes.isEmpty())
        return;
    ensureTables();
    db::Statement insert(m_c, "INSERT INTO alarm_mail (created, subject, body, message_key, attempts) "
                              "VALUES (:created, :subject, :body, :key, 0)");
    // The text and the key are fixed now, not at sending: every later try of this row carries the
    // same words and the same Message-ID.
    const MailText text = mailText(changes);
    insert.bind(":created", now());
    insert.bind(":subject", text.subject);
    insert.bind(":body", text.body);
    insert.bind(":key", newMessageKey());
    insert.exec();
}

int Outbox::waiting()
{
    ensureTables();
    return m_c.execAndGet("SELECT COUNT(*) FROM alarm_mail WHERE sent IS NULL").getInt();
}

Outbox::SendResult Outbox::sendPending(const MailSettings &settings)
{
    SendResult result;
    ensureTables();
    struct Waiting
    {
        qint64 id;
        QDateTime created;
        QString subject, body, key;
        int unconfirmed;
    };
    // Read into memory in a block of its own, so that the query is finished before the updates
    // below write to the same table.
    QList<Waiting> messages;
    {
        db::Statement q(m_c, "SELECT id, created, subject, body, message_key, unconfirmed FROM alarm_mail "
                             "WHERE sent IS NULL ORDER BY id");
        while (q.executeStep())
            messages.append({q.getColumn(0).getInt64(), Formats::parseDateTime(q.getColumn(1).text()),
                             q.getColumn(2).text(), q.getColumn(3).text(), q.getColumn(4).text(),
                             q.getColumn(5).getInt()});
    }
    // Tested before the settings, so that incomplete settings are no error while nothing waits.
    if (messages.isEmpty())
        return result;
    // Nothing is tried here, so no row's attempts or last error change.
    if (const QString problem = settings.problem(); !problem.isEmpty()) {
        result.waiting = int(messages.size());
        result.error = problem;
        return result;
    }
    // The hour's messages: those delivered, and those the server took without confirming.
    int allowed = settings.perHour;
    {
        // Rows are counted, so one that is both sent and unconfirmed counts once. With perHour 20
        // and 18 such rows, 2 are left; the result may be negative after the limit was lowered,
        // and then the loop holds everything.
        db::Statement q(m_c, "SELECT COUNT(*) FROM alarm_mail WHERE sent >= :since "
                             "OR (unconfirmed > 0 AND last_try >= :since)");
        q.bind(":since", timeText(QDateTime::currentDateTime().addSecs(-3600)));
        if (q.executeStep())
            allowed -= q.getColumn(0).getInt();
    }

    // Each try is recorded at once: a message the server took is never sent again, one it did not
    // keeps its reason and count.
    db::Statement sent(m_c, "UPDATE alarm_mail SET sent = :now, last_try = :now, attempts = attempts + 1, "
                            "last_error = NULL WHERE id = :id");
    db::Statement failed(m_c, "UPDATE alarm_mail SET last_try = :now, attempts = attempts + 1, last_error = :error "
                              "WHERE id = :id");
    // Taken but not confirmed: once more at the next pass; after the second such try it counts as
    // delivered, since the server may well hold it twice already.
    db::Statement unconfirmed(m_c, "UPDATE alarm_mail SET last_try = :now, attempts = attempts + 1, "
                                   "last_error = :error, unconfirmed = unconfirmed + 1, sent = :sent WHERE id = :id");
    SmtpSession session(settings);
    QElapsedTimer clock;
    clock.start();
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const Waiting &m = messages.at(i);
        // Messages the server refused use up none of the limit. With 5 messages and 2 allowed,
        // both sent, the loop stops at i = 2 and holds 3.
        if (result.sent + result.unconfirmed >= allowed) {
            result.held = int(messages.size() - i);
            result.notes << Texts::tr("Wstrzymano wiadomości o alarmach: %1 (najwyżej %2 na godzinę); pójdą, gdy "
                                      "pozwoli na to limit")
                                .arg(result.held)
                                .arg(settings.perHour);
            break;
        }
        // A try too short to succeed is not begun: the rest simply stays waiting, without a note
        // and without counting as held.
        const qint64 left = PassBudgetMs - clock.elapsed();
        if (left < MinimumTryMs)
            break;
        // The mail bears the time it was queued, so a delayed message still shows when the changes
        // were reported; an unreadable time falls back to the present.
        const QDateTime date = m.created.isValid() ? m.created : QDateTime::currentDateTime();
        const QByteArray message = mailMessage(settings, m.subject, m.body, date, m.key);
        const SmtpSession::Result r = session.send(message, int(std::min<qint64>(MessageTimeoutMs, left)));
        const QString at = now();
        if (r.sent) {
            sent.bind(":now", at);
            sent.bind(":id", m.id);
            sent.exec();
            sent.reset();
            ++result.sent;
            continue;
        }
        result.error = r.error;
        // Must come before the serverFailure test: SmtpSession sets that flag too whenever it
        // reports a message unconfirmed, and the row would be recorded as a plain failure.
        if (r.unconfirmed) {
            ++result.unconfirmed;
            // The count is the one read before this try: 0 leaves the row waiting with a count of
            // 1, while 1 becomes 2 and stamps "sent", which ends the tries.
            const bool last = m.unconfirmed >= 1;
            unconfirmed.bind(":now", at);
            unconfirmed.bind(":error", r.error);
            if (last)
                unconfirmed.bind(":sent", at);
            else
                unconfirmed.bind(":sent");
            unconfirmed.bind(":id", m.id);
            unconfirmed.exec();
            unconfirmed.reset();
            result.notes << (last ? Texts::tr("Serwer znów nie potwierdził wiadomości „%1”; mogła dotrzeć, nie będzie "
                                              "wysyłana ponownie")
                                  : Texts::tr("Serwer nie potwierdził wiadomości „%1”; zostanie wysłana jeszcze raz, z "
                                              "tym samym Message-ID"))
                                .arg(m.subject);
            // The server is stalling: the next message would wait as long.
            break;
        }
        // The row stays waiting and is tried again at a later pass; a refusal of this message
        // alone lets the loop go on to the next.
        failed.bind(":now", at);
        failed.bind(":id", m.id);
        failed.bind(":error", r.error);
        failed.exec();
        failed.reset();
        if (r.serverFailure)
            break;
    }
    // Counted afresh, so it covers the held, the failed and those the pass had no time for.
    result.waiting = waiting();
    return result;
}

} // namespace alarms
