#pragma once
#include <QDate>
#include <QString>

#include <limits>

// Sections and keys of "Kelvara.ini". Names are compared without regard to case by the INI
// store, but are written as the program has always written them.
//
// Every key carries the type of its value, and is written with TinifilePlus::write(key, value) in
// that type. A key whose default is fixed also carries its default here, and is read with
// TinifilePlus::read(key): the default is written once, in this file, and a whole number's bounds
// with it. A key without one has a default that depends on the machine (a folder, "now", the
// system's list separator); that default comes from one function, named beside the key, and the
// area's settings object reads it.
namespace Keys {

struct Key
{
    const char *section;
    const char *key;
    QString s() const { return QString::fromLatin1(section); }
    QString k() const { return QString::fromLatin1(key); }
};

// A key whose value is a V.
template <class V> struct Typed : Key
{
};
using TextKey = Typed<QString>;
using DateKey = Typed<QDate>;
using DecimalKey = Typed<double>;

// A key with its type and default. Text defaults are UTF-8 literals.
template <class V, class D = V> struct Setting : Typed<V>
{
    D def;
};
using Flag = Setting<bool>;
using Decimal = Setting<double>;
using Text = Setting<QString, const char *>;

// What a stored whole number outside its key's bounds reads as.
// Clamp: the nearer bound; Default: the key's default; Keep: the value as stored, which the use
// then refuses (a mail server's port is told wrong, not changed).
enum class OutOfRange { Clamp, Default, Keep };

// A whole number with its default and the bounds every use of it keeps.
struct Int : Typed<int>
{
    int def;
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();
    OutOfRange outside = OutOfRange::Clamp;
    constexpr int bounded(int v) const
    {
        if (v >= min && v <= max)
            return v;
        if (outside == OutOfRange::Keep)
            return v;
        if (outside == OutOfRange::Default)
            return def;
        return v < min ? min : max;
    }
};

inline constexpr char Konfiguracja[] = "Konfiguracja";
inline constexpr char konfiguracja[] = "konfiguracja";
inline constexpr char Wykres[] = "Wykres";

// Folders and files. Their defaults are folders of AppFolders.
inline constexpr TextKey DataPath{{Konfiguracja, "DataPath"}};           // FolderResolver
inline constexpr TextKey BasePath{{Konfiguracja, "BasePath"}};           // AppFolders::databaseFolder
inline constexpr TextKey BaseFile{{Konfiguracja, "BaseFile"}};           // AppFolders::databaseFile
inline constexpr TextKey importfolder{{Konfiguracja, "importfolder"}};   // the data folder
inline constexpr TextKey copyfolder{{Konfiguracja, "copyfolder"}};       // the data folder
inline constexpr TextKey folderRaport{{Konfiguracja, "folder-raport"}};  // the database folder
inline constexpr TextKey EditPointPath{{Konfiguracja, "EditPointPath"}}; // the archive folder
inline constexpr TextKey csvfolder{{Konfiguracja, "csvfolder"}};         // lan::LanSettings
inline constexpr Text Lang{{Konfiguracja, "Lang"}, "en"};
inline constexpr TextKey VendorSite{{Konfiguracja, "VendorSite"}}; // the vendor's web site named in messages

// Import and verification options.
inline constexpr Flag SaveLog{{konfiguracja, "SaveLog"}, false};
inline constexpr Flag ShowLog{{konfiguracja, "ShowLog"}, false};
inline constexpr Flag CRCCheck{{konfiguracja, "CRCCheck"}, false};
inline constexpr Flag NoImport{{konfiguracja, "NoImport"}, false};

// Report options.
inline constexpr Flag OpenCSV{{konfiguracja, "OpenCSV"}, false};
inline constexpr Flag TableAll{{konfiguracja, "TableAll"}, false};
inline constexpr Flag PdfAlarms{{konfiguracja, "PdfAlarms"}, false}; // the PDF report lists the period's alarms
inline constexpr DecimalKey MKTActivationEnergy{{konfiguracja, "MKTActivationEnergy"}}; // ReportExcursions (kJ/mol)
inline constexpr Flag SortTable{{konfiguracja, "SortTable"}, false};
inline constexpr Flag TimeRaport{{konfiguracja, "TimeRaport"}, false};
inline constexpr Flag Autostart{{konfiguracja, "Autostart"}, false};
inline constexpr Flag AddDeviceName{{konfiguracja, "AddDeviceName"}, false};
inline constexpr DateKey ReportFrom{{konfiguracja, "ReportFrom"}};                  // date, ReportSettings::load: now
inline constexpr DateKey ReportTo{{konfiguracja, "ReportTo"}};                      // date, ReportSettings::load: now
inline constexpr Int ReportLastValue{{konfiguracja, "ReportLastValue"}, 1, 1, 100}; // the "ostatnich" count
inline constexpr Int ReportLastTime{{konfiguracja, "ReportLastTime"}, 2, 0, 3, OutOfRange::Default}; // item: days
inline constexpr Text Precision{{konfiguracja, "Precision"}, "1"};
inline constexpr Text TextDelimiter{{konfiguracja, "TextDelimiter"}, "\""};
inline constexpr TextKey FieldDelimiter{{konfiguracja, "FieldDelimiter"}};     // CsvOptions::systemListSeparator
inline constexpr TextKey DecimalSeparator{{konfiguracja, "DecimalSeparator"}}; // CsvOptions::systemDecimalSeparator
inline constexpr Flag Tab{{konfiguracja, "Tab"}, false};
// 0: from-to, 1: the last N units, 2: all measurements (also for any other value stored)
inline constexpr Int ReportTime{{konfiguracja, "ReportTime"}, 2, 0, 2, OutOfRange::Default};
inline constexpr Int aggregation{{konfiguracja, "aggregation"}, 0};         // item: no grouping
inline constexpr Int aggregationtime{{konfiguracja, "aggregationtime"}, 0}; // item: day
inline constexpr Int PageCtrRaport{{konfiguracja, "PageCtrRaport"}, 0};

// Chart options.
inline constexpr Decimal LowerThreshold{{Wykres, "alarmLo"}, 0};
inline constexpr Decimal UpperThreshold{{Wykres, "alarmHi"}, 100};
inline constexpr Int LowerThresholdColor{{Wykres, "alarm1color"}, 255}; // Windows colour: red
inline constexpr Int UpperThresholdColor{{Wykres, "alarm2color"}, 255};
inline constexpr Flag ShowLowerThreshold{{konfiguracja, "ShowAlarmLo"}, false};
inline constexpr Flag ShowUpperThreshold{{konfiguracja, "ShowAlarmHi"}, false};
inline constexpr Int ResizeLimit{{Wykres, "ResizeLimit"}, 0}; // 0: automatic
inline constexpr Decimal ymanualMin{{Wykres, "ymanualMin"}, 0};
inline constexpr Decimal ymanualMax{{Wykres, "ymanualMax"}, 100};
inline constexpr Flag ShowPoint{{konfiguracja, "ShowPoint"}, false};
inline constexpr Flag ShowCursor{{konfiguracja, "ShowCursor"}, false};
inline constexpr Flag ShowLegend{{konfiguracja, "ShowLegend"}, false};
inline constexpr Flag ShowValue{{konfiguracja, "ShowValue"}, false};
inline constexpr Flag ShowExcursions{{konfiguracja, "ShowExcursions"}, false}; // "Zaznacz przekroczenia"
// "Legenda": the series legend over the chart. A key of its own: "ShowLegend" meant the mouse help
// and is off wherever it was stored, which would hide the series' names.
inline constexpr Flag ShowSeriesLegend{{konfiguracja, "ShowSeriesLegend"}, true};
inline constexpr Text Unit{{Wykres, "Unit"}, ""};
inline constexpr Int Drawevery{{konfiguracja, "Drawevery"}, 1};
inline constexpr Decimal Offset{{Wykres, "Offset"}, 0};
inline constexpr Int NaglowekNr{{Wykres, "NaglowekNr"}, 0}; // item
inline constexpr Int StopkaNr{{Wykres, "StopkaNr"}, 0};     // item
inline constexpr Flag PokazNaglowek{{Wykres, "PokazNaglowek"}, false};
inline constexpr Flag PokazStopke{{Wykres, "PokazStopke"}, false};

// LAN window and scheduled download.
inline constexpr Text cfgLan{{Konfiguracja, "cfgLan"}, ""};
inline constexpr Flag ACK{{Konfiguracja, "ACK"}, false};
inline constexpr Flag Import{{Konfiguracja, "Import"}, true};
inline constexpr Flag msgClean{{Konfiguracja, "msgClean"}, true};
inline constexpr Int pobieranie{{Konfiguracja, "pobieranie"}, 2}; // item of ScheduleTable::intervalItems
inline constexpr Text LanIP{{"LAN", "IP"}, ""};
inline constexpr Text LanUDP{{"LAN", "UDP"}, ""};
inline constexpr Int LanLocalPort{{"LAN", "LocalPort"}, 80, 0, 65535, OutOfRange::Default};

// Whether a deletion or an edit of the records needs a reason, which its audit entry keeps.
inline constexpr Flag AuditReasonRequired{{Konfiguracja, "AuditReasonRequired"}, true};

// Alarms of the scheduled download.
inline constexpr char alarmy[] = "alarmy";
inline constexpr Int AlarmSilentPasses{{alarmy, "SilentPasses"}, 3, 1, 1000}; // failed passes in a row before an alarm
// 0: no alarm for a channel without new values; at most a year
inline constexpr Int AlarmStaleMinutes{{alarmy, "StaleMinutes"}, 0, 0, 525600};

// Alarm e-mail (alarms::MailSettings). The password is kept in the per-user store, never here.
inline constexpr char AlarmMail[] = "AlarmMail";
inline constexpr Text MailServer{{AlarmMail, "Server"}, ""};
inline constexpr Int MailPort{{AlarmMail, "Port"}, 587, 1, 65535, OutOfRange::Keep}; // STARTTLS's port
inline constexpr Text MailTls{{AlarmMail, "TLS"}, "starttls"};                       // starttls, tls or none
inline constexpr Text MailFrom{{AlarmMail, "From"}, ""};
inline constexpr Text MailTo{{AlarmMail, "To"}, ""};     // addresses separated by commas
inline constexpr Text MailUser{{AlarmMail, "User"}, ""}; // empty: no login
inline constexpr Text MailCaFile{{AlarmMail, "CAFile"}, ""};
inline constexpr Int MailPerHour{{AlarmMail, "PerHour"}, 20, 1, 1000}; // messages sent in any hour at most; more wait

// A database server (db::ServerLimits), in seconds: how long one statement may run there, and how
// much longer the program waits for an answer that does not come before it closes the connection.
inline constexpr char Serwer[] = "Serwer";
inline constexpr Int ServerStatementSeconds{{Serwer, "StatementTimeout"}, 120};
inline constexpr Int ServerLongStatementSeconds{{Serwer, "LongStatementTimeout"}, 3600}; // reports, copies, checks
inline constexpr Int ServerAnswerGraceSeconds{{Serwer, "AnswerGrace"}, 15};

} // namespace Keys
