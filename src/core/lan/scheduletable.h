#pragma once
#include "core/app/appcontext.h"
#include "core/app/tinifileplus.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace lan {

// One scheduled download task: a connection configuration of the LAN window put on the
// download schedule.
struct ScheduledTask
{
    QString name;        // the section name in "timetable.ini" and in "cfglan.ini"
    QString address;     // "IP" of "timetable.ini"
    QString ct;          // "ct" of "timetable.ini", as stored
    bool ticked = false; // "State" of "cfglan.ini"
    QString portText;    // "Port" of "cfglan.ini" as stored, empty when missing
    int port = 80;       // "Port" read as a number (80 when missing or not a number)

    // Exactly "UDP" (case matters) is the bulk family; anything else is served file by file.
    bool bulk() const { return ct == QLatin1String("UDP"); }
    bool portUsable() const { return port >= 0 && port <= 65535; }
};

// The download schedule: the task list "timetable.ini" and the tasks' keys in "cfglan.ini",
// both in the data folder. The schedule window, the scheduled download (window and service) and
// the LAN window and the device deletion all read and write it through here, so they agree on
// every key: no other code names a key of "timetable.ini".
class ScheduleTable
{
    Q_DECLARE_TR_FUNCTIONS(ScheduleTable)

public:
    explicit ScheduleTable(const QString &dataFolder);

    // Section names of "timetable.ini", in file order.
    QStringList taskNames() const;
    ScheduledTask task(const QString &name) const;
    QList<ScheduledTask> tasks() const;
    int tickedCount() const;

    // "State" in "cfglan.ini"; written at once.
    void setTicked(const QString &name, bool ticked);
    // Puts a connection configuration on the schedule ("IP", and "ct" when not empty).
    void addTask(const QString &name, const QString &address, const QString &ct);
    // Takes the task off "timetable.ini"; its "State" in "cfglan.ini" stays.
    void removeTask(const QString &name);
    void removeAllTasks();

    // The same on a "timetable.ini" object the caller already holds (throw IniWriteError).
    static void addTask(TinifilePlus &timetable, const QString &name, const QString &address, const QString &ct);
    // Nothing happens for an empty name or one without a task.
    static void removeTask(TinifilePlus &timetable, const QString &name);
    // "ct" for the family of the logger last listed: "UDP", "TCP", or empty (stored as nothing).
    static QString ctFor(DeviceTransport transport);

    // A connection configuration of the LAN window, if there is one under that name.
    bool hasConnection(const QString &name) const;
    QString connectionAddress(const QString &name) const;

    // The interval index of "pobieranie" and the pass interval it stands for; an index outside
    // the list keeps the pass interval at 200 000 ms.
    static constexpr int kIntervalCount = 7;
    static constexpr int kDefaultIntervalIndex = Keys::pobieranie.def;
    static constexpr int kUnknownIntervalMs = 200000;
    static int intervalMs(int index);
    static QStringList intervalItems(); // translated, in index order

private:
    TinifilePlus m_timetable;
    TinifilePlus m_connections;
};

} // namespace lan
