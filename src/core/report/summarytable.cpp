/*
 * Turns the chosen channels and the report settings into one SQL statement and reads its result
 * into memory. The channels table is scanned first and gives the channels in the order that
 * numbers the columns everywhere after: channel1 in the statement, the first name in the headings,
 * the first cell of each row. The statement then reads each channel in its own subquery and joins
 * these on time. Problems come back as a status with a message, and a std::exception is caught and
 * turned into one too.
 */
#include "core/report/summarytable.h"

#include "core/app/textutils.h"
#include "core/db/sqlconnection.h"
#include "core/db/sqldialect.h"
#include "core/report/rawstatement.h"
#include "core/report/reportchannel.h"
#include "core/report/reportstatements.h"

#include <QSet>

#include <limits>

QString SummaryTable::quoteName(const QString &name)
{
    QString n = TextUtils::withoutControlChars(name);
    // A backtick inside the name is doubled so that it can't close the identifier: a`b comes out
    // as `a``b`.
    n.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

// The list must hold at least one channel, since the first block reads channels[0] in any case;
// build() returns before this call when nothing was found.
QString SummaryTable::statement(const QList<SummaryChannel> &channels, const ReportSettings &s, const QDateTime &now,
                                db::Engine engine)
{
    const int n = int(channels.size());
    QString v;
    // Only the average is rounded in the statement; minimum, maximum and the plain value come out
    // as stored.
    switch (s.aggregation) {
    case ReportSettings::Average:
        v = db::dialect::roundedAverage(engine, s.precisionDigit(), QStringLiteral("value"));
        break;
    case ReportSettings::Minimum:
        v = QStringLiteral("MIN(value)");
        break;
    case ReportSettings::Maximum:
        v = QStringLiteral("MAX(value)");
        break;
    default:
        v = QStringLiteral("value");
        break;
    }
    // The same expression is selected as dd and used in GROUP BY, so each subquery has one row per
    // time group, and the joins compare like with like.
    const QString t =
        s.grouped() ? ReportStatements::groupExpression(s.aggregationTime, engine) : QStringLiteral("date");
    const QString gb = s.grouped() ? QStringLiteral("GROUP BY ") + t : QString();

    QString r;
    const QChar q = QLatin1Char('"');
    // Both ends of the range are included. With range.all the condition stays empty and every row
    // of the channel is read.
    if (const TimeRange range = s.rangeAt(now); !range.all)
        r = QStringLiteral(" AND date>=") + q + ReportStatements::statementDate(range.from) + q
            + QStringLiteral(" AND date<=") + q + ReportStatements::statementDate(range.to) + q;

    bool oneDevice = true;
    for (const SummaryChannel &c : channels)
        if (c.devid != channels.front().devid)
            oneDevice = false;

    // Every block selects this same list, for two channels ", channel1, channel2", because UNION
    // ALL matches columns by position and not by name.
    QString l;
    for (int i = 1; i <= n; ++i)
        l += QStringLiteral(", channel") + QString::number(i);

    QStringList lines;
    QString first = QStringLiteral("SELECT d as Data");
    // Beside the grouping by time: the rows of one time carry one value of a channel or none.
    for (int i = 1; i <= n; ++i)
        first += QStringLiteral(", ")
                 + db::dialect::ungroupedColumn(engine, QStringLiteral("channel") + QString::number(i))
                 + QStringLiteral(" as ") + quoteName(channels[i - 1].name);
    lines << first + QStringLiteral(" FROM (");

    // k counts from 1, as the column names do, hence channels[k - 1]. Range and grouping apply
    // inside the subquery, before the join.
    auto sub = [&](int k) {
        return QStringLiteral("(SELECT ") + v + QStringLiteral(" as channel") + QString::number(k)
               + QStringLiteral(", ") + t + QStringLiteral(" as dd FROM meas WHERE pid=")
               + QString::number(channels[k - 1].rowid) + r + QLatin1Char(' ') + gb + QStringLiteral(") ch")
               + QString::number(k);
    };
    // Channels of one logger share their times: one block anchored at the first channel reads
    // each channel once. Channels of several loggers get a block anchored at every channel, so
    // that every time of every channel has a row; the final grouping merges the duplicates.
    const int blocks = oneDevice ? 1 : n;
    // With two loggers, a time found only in channel 2 is missing from block 1 and comes from
    // block 2 with channel1 NULL. A time found in both comes from both blocks and is merged by the
    // outer GROUP BY.
    for (int j = 1; j <= blocks; ++j) {
        if (j > 1)
            lines << QStringLiteral("UNION ALL");
        const QString cj = QStringLiteral("ch") + QString::number(j);
        lines << QStringLiteral("SELECT ") + cj + QStringLiteral(".dd as d") + l;
        lines << QStringLiteral("FROM ") + sub(j);
        for (int k = 1; k <= n; ++k)
            if (k != j)
                lines << QStringLiteral("LEFT OUTER JOIN ") + sub(k) + QStringLiteral(" ON ") + cj
                             + QStringLiteral(".dd=ch") + QString::number(k) + QStringLiteral(".dd");
    }
    lines << QLatin1Char(')') + db::dialect::derivedTableAlias(engine, QStringLiteral("u"));
    lines << QStringLiteral(" GROUP BY data ORDER BY data") + (s.sortTable ? QStringLiteral(" DESC") : QString());
    return lines.join(QLatin1Char('\n'));
}

SummaryTable::Result SummaryTable::build(db::Connection &db, const QList<qint64> &keys, const ReportSettings &s,
                                         const QDateTime &now)
{
    Result res;
    try {
        // As a set, the keys lose their order and duplicates; a key without a row in the channels
        // table is dropped silently.
        const QSet<qint64> wanted(keys.begin(), keys.end());
        QList<SummaryChannel> channels;
        // The loggers' names only tell apart the columns of channels that share a name.
        QList<ReportChannel> named;
        db::Statement list(db, QStringLiteral("SELECT channels.rowid, channels.name, channels.devid, devices.name, "
                                              "channels.channel FROM channels LEFT JOIN devices ON "
                                              "devices.deviceid = channels.devid")
                                   + db::dialect::scanOrder(db.engine(), "channels.rowid"));
        const auto text = [&list](int i) {
            const db::Column c = list.getColumn(i);
            return c.isNull() ? QString() : QString::fromUtf8(c.getText(), c.getBytes());
        };
        while (list.executeStep()) {
            const qint64 rowid = list.getColumn(0).getInt64();
            if (!wanted.contains(rowid))
                continue;
            // Both lists grow together, so that heading i and column i belong to the same channel.
            channels.append(SummaryChannel{rowid, text(1), list.getColumn(2).getInt64()});
            ReportChannel c;
            c.chname = text(1);
            c.deviceID = list.getColumn(2).getInt64();
            c.dname = text(3);
            c.channel = list.getColumn(4).getInt();
            named.append(c);
        }
        if (channels.isEmpty()) {
            res.status = Status::NoChannels;
            res.message = tr("Wybierz punkty do raportu");
            return res;
        }
        if (const QString why = s.rangeProblem(); !why.isEmpty()) {
            res.status = Status::InvalidRange;
            res.message = why;
            return res;
        }
        res.sql = statement(channels, s, now, db.engine());
        // The headings come from here and not from the statement's aliases; the cells below are
        // read by position.
        res.rows.columns << QStringLiteral("Data") << ReportChannel::distinctNames(named, false);
        RawStatement q(db, res.sql);
        const int n = int(channels.size());
        while (q.step()) {
            res.rows.data.append(q.column(0).text());
            for (int i = 1; i <= n; ++i) {
                const db::Column cell = q.column(i);
                // NULL is stored as NaN and not skipped, because cell() computes its index: with
                // three channels, row 2, channel 1 is element 2 * 3 + 1 = 7.
                res.rows.cells.push_back(cell.isNull() ? std::numeric_limits<double>::quiet_NaN() : cell.getDouble());
            }
        }
    } catch (const std::exception &e) {
        // The program keeps running: the caller shows the error and the table stays empty.
        res.status = Status::OpenFailed;
        res.message = tr("Nie można utworzyć tabeli zbiorczej") + QStringLiteral(": ") + QString::fromUtf8(e.what());
        // Rows read before the error are dropped, so no partial table is returned.
        res.rows = SummaryRows();
    }
    return res;
}
