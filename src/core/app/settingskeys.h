#pragma once
#include <QString>

// Sections and keys of "Kelvara.ini". Names are compared without regard to case by the INI
// store, but are written as the program has always written them. Defaults that depend on the
// machine (folders, "now", the system's list separator) are given where the key is read.
namespace Keys {

struct Key
{
    const char *section;
    const char *key;
    QString s() const { return QString::fromLatin1(section); }
    QString k() const { return QString::fromLatin1(key); }
};

inline constexpr char Konfiguracja[] = "Konfiguracja";
inline constexpr char konfiguracja[] = "konfiguracja";
inline constexpr char Wykres[] = "Wykres";

// Folders and files.
inline constexpr Key DataPath{Konfiguracja, "DataPath"};
inline constexpr Key BasePath{Konfiguracja, "BasePath"};
inline constexpr Key BaseFile{Konfiguracja, "BaseFile"};
inline constexpr Key importfolder{Konfiguracja, "importfolder"};
inline constexpr Key copyfolder{Konfiguracja, "copyfolder"};
inline constexpr Key folderRaport{Konfiguracja, "folder-raport"};
inline constexpr Key EditPointPath{Konfiguracja, "EditPointPath"};
inline constexpr Key csvfolder{Konfiguracja, "csvfolder"};
inline constexpr Key Lang{Konfiguracja, "Lang"};             // default "en"
inline constexpr Key VendorSite{Konfiguracja, "VendorSite"}; // the vendor's web site named in messages

// Import and verification options (default false).
inline constexpr Key SaveLog{konfiguracja, "SaveLog"};
inline constexpr Key ShowLog{konfiguracja, "ShowLog"};
inline constexpr Key CRCCheck{konfiguracja, "CRCCheck"};
inline constexpr Key NoImport{konfiguracja, "NoImport"};

// Report options (default false unless said).
inline constexpr Key OpenCSV{konfiguracja, "OpenCSV"};
inline constexpr Key TableAll{konfiguracja, "TableAll"};
inline constexpr Key MKTActivationEnergy{konfiguracja, "MKTActivationEnergy"}; // kJ/mol, 83.144
inline constexpr Key SortTable{konfiguracja, "SortTable"};
inline constexpr Key TimeRaport{konfiguracja, "TimeRaport"};
inline constexpr Key Autostart{konfiguracja, "Autostart"};
inline constexpr Key AddDeviceName{konfiguracja, "AddDeviceName"};
inline constexpr Key ReportFrom{konfiguracja, "ReportFrom"};             // date, default now
inline constexpr Key ReportTo{konfiguracja, "ReportTo"};                 // date, default now
inline constexpr Key ReportLastValue{konfiguracja, "ReportLastValue"};   // int, 1 (below 1 shows 1)
inline constexpr Key ReportLastTime{konfiguracja, "ReportLastTime"};     // item, 2
inline constexpr Key Precision{konfiguracja, "Precision"};               // text, "1"
inline constexpr Key TextDelimiter{konfiguracja, "TextDelimiter"};       // text, "\""
inline constexpr Key FieldDelimiter{konfiguracja, "FieldDelimiter"};     // text, system list separator
inline constexpr Key DecimalSeparator{konfiguracja, "DecimalSeparator"}; // text, system decimal mark
inline constexpr Key Tab{konfiguracja, "Tab"};
inline constexpr Key ReportTime{konfiguracja, "ReportTime"};           // int, 2
inline constexpr Key aggregation{konfiguracja, "aggregation"};         // item, 0
inline constexpr Key aggregationtime{konfiguracja, "aggregationtime"}; // item, 0
inline constexpr Key PageCtrRaport{konfiguracja, "PageCtrRaport"};     // int, 0

// Chart options.
inline constexpr Key alarmLo{Wykres, "alarmLo"};         // decimal, 0
inline constexpr Key alarmHi{Wykres, "alarmHi"};         // decimal, 100
inline constexpr Key alarm1color{Wykres, "alarm1color"}; // int colour, 255
inline constexpr Key alarm2color{Wykres, "alarm2color"}; // int colour, 255
inline constexpr Key ShowAlarmLo{konfiguracja, "ShowAlarmLo"};
inline constexpr Key ShowAlarmHi{konfiguracja, "ShowAlarmHi"};
inline constexpr Key ResizeLimit{Wykres, "ResizeLimit"}; // int, 0
inline constexpr Key ymanualMin{Wykres, "ymanualMin"};   // decimal, 0
inline constexpr Key ymanualMax{Wykres, "ymanualMax"};   // decimal, 100
inline constexpr Key ShowPoint{konfiguracja, "ShowPoint"};
inline constexpr Key ShowCursor{konfiguracja, "ShowCursor"};
inline constexpr Key ShowLegend{konfiguracja, "ShowLegend"};
inline constexpr Key ShowValue{konfiguracja, "ShowValue"};
inline constexpr Key ShowExcursions{konfiguracja, "ShowExcursions"}; // "Zaznacz przekroczenia", 0
inline constexpr Key Unit{Wykres, "Unit"};                           // text, empty
inline constexpr Key Drawevery{konfiguracja, "Drawevery"};           // int, 1
inline constexpr Key Offset{Wykres, "Offset"};                       // decimal, 0
inline constexpr Key NaglowekNr{Wykres, "NaglowekNr"};               // item, 0
inline constexpr Key StopkaNr{Wykres, "StopkaNr"};                   // item, 0
inline constexpr Key PokazNaglowek{Wykres, "PokazNaglowek"};
inline constexpr Key PokazStopke{Wykres, "PokazStopke"};

// LAN window.
inline constexpr Key cfgLan{Konfiguracja, "cfgLan"};
inline constexpr Key ACK{Konfiguracja, "ACK"};               // false
inline constexpr Key Import{Konfiguracja, "Import"};         // true
inline constexpr Key msgClean{Konfiguracja, "msgClean"};     // true
inline constexpr Key pobieranie{Konfiguracja, "pobieranie"}; // int, 2
inline constexpr Key LanIP{"LAN", "IP"};
inline constexpr Key LanUDP{"LAN", "UDP"};
inline constexpr Key LanLocalPort{"LAN", "LocalPort"}; // int, 80

} // namespace Keys
