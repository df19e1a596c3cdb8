/*
 * Keeps the download schedule in two INI files of one data folder, joined by section name: a task
 * is a section of the first file, and its tick and port sit in the section of the same name in the
 * second. Task lists and counts start from the first file's sections, so leftovers in the second
 * never make a task. No copy of the tasks is held here; every call goes to the two INI objects.
 */
#include "core/lan/scheduletable.h"

namespace lan {

namespace {
const QString kIp = QStringLiteral("IP");
const QString kCt = QStringLiteral("ct");
const QString kState = QStringLiteral("State");
const QString kPort = QStringLiteral("Port");
} // namespace

// The file names are appended as they are, so dataFolder must already end with a separator.
ScheduleTable::ScheduleTable(const QString &dataFolder)
    : m_timetable(dataFolder + QStringLiteral("timetable.ini")),
      m_connections(dataFolder + QStringLiteral("cfglan.ini"))
{}

QStringList ScheduleTable::taskNames() const
{
    return m_timetable.readSections();
}

ScheduledTask ScheduleTable::task(const QString &name) const
{
    ScheduledTask t;
    t.name = name;
    t.address = m_timetable.readString(name, kIp, QString());
    t.ct = m_timetable.readString(name, kCt, QString());
    t.ticked = m_connections.readBool(name, kState, false);
    // The port is read twice because the number alone can't tell a missing key from a stored 80;
    // the text can.
    t.portText = m_connections.readString(name, kPort, QString());
    t.port = m_connections.readInteger(name, kPort, 80);
    return t;
}

QList<ScheduledTask> ScheduleTable::tasks() const
{
    QList<ScheduledTask> out;
    for (const QString &name : taskNames())
        out << task(name);
    return out;
}

int ScheduleTable::tickedCount() const
{
    int n = 0;
    // Counting goes by the task list, so a tick left behind by a removed task is not counted.
    for (const QString &name : taskNames())
        n += m_connections.readBool(name, kState, false) ? 1 : 0;
    return n;
}

void ScheduleTable::setTicked(const QString &name, bool ticked)
{
    m_connections.writeBool(name, kState, ticked);
}

void ScheduleTable::addTask(const QString &name, const QString &address, const QString &ct)
{
    addTask(m_timetable, name, address, ct);
}

void ScheduleTable::removeTask(const QString &name)
{
    removeTask(m_timetable, name);
}

void ScheduleTable::addTask(TinifilePlus &timetable, const QString &name, const QString &address, const QString &ct)
{
    timetable.writeString(name, kIp, address);
    // With an empty ct the key is not written at all, so one already stored under this name stays.
    if (!ct.isEmpty())
        timetable.writeString(name, kCt, ct);
}

void ScheduleTable::removeTask(TinifilePlus &timetable, const QString &name)
{
    if (!name.isEmpty() && timetable.sectionExists(name))
        timetable.eraseSection(name);
}

QString ScheduleTable::ctFor(DeviceTransport transport)
{
    switch (transport) {
    case DeviceTransport::Udp:
        return QStringLiteral("UDP");
    case DeviceTransport::Tcp:
        return QStringLiteral("TCP");
    case DeviceTransport::None:
        break;
    }
    return QString();
}

void ScheduleTable::removeAllTasks()
{
    m_timetable.EraseAllSections();
}

bool ScheduleTable::hasConnection(const QString &name) const
{
    return m_connections.sectionExists(name);
}

QString ScheduleTable::connectionAddress(const QString &name) const
{
    return m_connections.readString(name, kIp, QString());
}

int ScheduleTable::intervalMs(int index)
{
    static constexpr int ms[kIntervalCount] = {60000, 600000, 1800000, 3600000, 7200000, 36000000, 86400000};
    // Index 2 gives 1800000 ms, which is 30 minutes; -1 or 7 falls outside the table and gives
    // 200000.
    return index >= 0 && index < kIntervalCount ? ms[index] : kUnknownIntervalMs;
}

QStringList ScheduleTable::intervalItems()
{
    // The position of a text is its interval index, so the order must match the table in
    // intervalMs().
    return {tr("1 minuta"),
            tr("10 minut"),
            tr("30 minut"),
            tr("1 godzina"),
            tr("2 godziny"),
            tr("10 godzin"),
            /*: Interval of a scheduled download: every day */ tr("1 dzień")};
}

} // namespace lan
