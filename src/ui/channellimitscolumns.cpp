/*
 * Adds the limit columns to a channel grid and carries the limits between its cells and the alarm
 * store. load() reads them by channel key, remembers them in m_loaded and shows them as text;
 * check() validates the cells, and save() parses them again and writes the rows that differ from
 * m_loaded. A grid row and its m_loaded entry are matched by position, so rows must not be
 * reordered between load() and save(). check() has to pass before save(), because typed() turns
 * unreadable text into no limit or no delay.
 */
#include "ui/channellimitscolumns.h"

#include "core/alarms/alarmstore.h"
#include "core/alarms/limitscheck.h"
#include "core/app/formats.h"
#include "core/db/database.h"
#include "core/db/databaseerror.h"

#include <QTableWidget>

namespace {

QString numberText(const std::optional<double> &value)
{
    return value ? Formats::formatGeneral(*value) : QString();
}

// Empty: no limit. Either decimal mark: a limit typed with a point on a Polish desktop means the
// same.
std::optional<double> parseNumber(const QString &text, bool *ok)
{
    *ok = true;
    // Blank and unreadable text both return no value; only ok tells them apart.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const double value = Formats::parseNumber(text, ok);
    return *ok ? std::optional<double>(value) : std::nullopt;
}

bool sameLimits(const alarms::ChannelLimits &a, const alarms::ChannelLimits &b)
{
    // The key is left out, as both sides belong to the same row. A missing limit equals another
    // missing one, but not a limit of 0.
    return a.lower == b.lower && a.upper == b.upper && a.delayMinutes == b.delayMinutes;
}

} // namespace

ChannelLimitsColumns::ChannelLimitsColumns(QTableWidget *grid) : m_grid(grid)
{
    // Raises the count from four to seven; the columns already there keep their contents.
    m_grid->setColumnCount(ColDelay + 1);
    m_grid->setHorizontalHeaderItem(ColLower, new QTableWidgetItem(tr("Limit dolny")));
    m_grid->setHorizontalHeaderItem(ColUpper, new QTableWidgetItem(tr("Limit górny")));
    m_grid->setHorizontalHeaderItem(ColDelay, new QTableWidgetItem(tr("Zwłoka [min]")));
    for (int c : {ColLower, ColUpper, ColDelay}) {
        m_grid->horizontalHeaderItem(c)->setToolTip(c == ColDelay ? tr("Alarm dopiero po tylu minutach poza limitem")
                                                                  : tr("Puste: bez limitu"));
        m_grid->setColumnWidth(c, 82);
    }
}

QString ChannelLimitsColumns::load(Database &db, const QList<qint64> &pids)
{
    m_loaded.clear();
    // Stays false until every channel has been read, so a failure halfway leaves check() and
    // save() doing nothing.
    m_readable = false;
    QString error;
    try {
        alarms::AlarmStore store(db.connection());
        for (qint64 pid : pids) {
            alarms::ChannelLimits limits = store.limits(pid);
            // Set here so that save() can find the entry by key without relying on the store to
            // fill it in.
            limits.pid = pid;
            m_loaded << limits;
        }
        m_readable = true;
    } catch (const std::exception &e) {
        error = db::errorText(e, tr("Odczyt limitów alarmowych"));
        // Drops the channels read before the failure, so the columns come out blank rather than
        // partly filled.
        m_loaded.clear();
    }
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        // A row beyond the given keys gets empty limits, as does each row after a failed reading.
        const alarms::ChannelLimits limits = row < m_loaded.size() ? m_loaded[row] : alarms::ChannelLimits{};
        const QString texts[3] = {numberText(limits.lower), numberText(limits.upper),
                                  limits.any() ? QString::number(limits.delayMinutes) : QString()};
        for (int c : {ColLower, ColUpper, ColDelay}) {
            auto *item = new QTableWidgetItem(texts[c - ColLower]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Leaving out the editable flag makes the cell read-only; it can't be selected either.
            if (!m_readable)
                item->setFlags(Qt::ItemIsEnabled);
            m_grid->setItem(row, c, item);
        }
    }
    return error;
}

alarms::ChannelLimits ChannelLimitsColumns::typed(int row) const
{
    const auto text = [&](int c) { return m_grid->item(row, c) ? m_grid->item(row, c)->text() : QString(); };
    alarms::ChannelLimits limits;
    // A row without a loaded entry gets key 0; save() stops before such rows, so that key is not
    // written.
    limits.pid = row < m_loaded.size() ? m_loaded[row].pid : 0;
    bool ok = true;
    limits.lower = parseNumber(text(ColLower), &ok);
    limits.upper = parseNumber(text(ColUpper), &ok);
    const QString delay = text(ColDelay).trimmed();
    // toInt() gives 0 for text such as "2.5" or "abc", which check() has to reject beforehand.
    limits.delayMinutes = delay.isEmpty() ? 0 : delay.toInt();
    return limits;
}

QString ChannelLimitsColumns::check()
{
    // With nothing loaded there is nothing to validate, and the empty result doesn't hold up the
    // caller.
    if (!m_readable)
        return QString();
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const auto text = [&](int c) { return m_grid->item(row, c) ? m_grid->item(row, c)->text() : QString(); };
        const auto fail = [&](int column, const QString &why) {
            m_grid->setCurrentCell(row, column);
            return tr("Kanał %1: %2").arg(row + 1).arg(why);
        };
        // The raw texts are tested before typed() is used, since its result no longer shows that a
        // number was unreadable.
        for (int c : {ColLower, ColUpper}) {
            bool ok = true;
            parseNumber(text(c), &ok);
            if (!ok)
                return fail(c, tr("limit musi być liczbą"));
        }
        bool ok = true;
        const QString delay = text(ColDelay).trimmed();
        if (!delay.isEmpty())
            delay.toInt(&ok);
        if (!ok)
            return fail(ColDelay, tr("zwłoka musi być liczbą całkowitą minut"));
        const alarms::ChannelLimits limits = typed(row);
        const QString why = alarms::limitsError(limits);
        // A delay of -1 or one above the maximum marks the delay cell; any other reason marks the
        // lower limit, even if it concerns the upper one.
        if (!why.isEmpty())
            return fail(limits.delayMinutes < 0 || limits.delayMinutes > alarms::MaxDelayMinutes ? ColDelay : ColLower,
                        why);
    }
    return QString();
}

QString ChannelLimitsColumns::save(Database &db)
{
    if (!m_readable)
        return QString();
    QList<alarms::ChannelLimits> changed;
    for (int row = 0; row < m_grid->rowCount() && row < m_loaded.size(); ++row) {
        const alarms::ChannelLimits limits = typed(row);
        // Compared with what was last loaded or stored, so a value changed and then typed back is
        // not written.
        if (!sameLimits(limits, m_loaded[row]))
            changed << limits;
    }
    if (changed.isEmpty())
        return QString();
    try {
        // Each channel's limits are one transaction of the store's; what was stored before a
        // failure counts as stored, so a second OK writes only the rest.
        alarms::AlarmStore store(db.connection());
        for (const alarms::ChannelLimits &limits : std::as_const(changed)) {
            store.setLimits(limits);
            // Runs after setLimits() has returned, so an entry changes only once its limits are
            // stored. The search goes by key because the changed list holds no row numbers.
            for (alarms::ChannelLimits &loaded : m_loaded)
                if (loaded.pid == limits.pid)
                    loaded = limits;
        }
    } catch (const std::exception &e) {
        // The channel that failed and those after it keep their old entries and so still count as
        // changed.
        return db::errorText(e, tr("Zapis limitów alarmowych"));
    }
    return QString();
}
