#pragma once
#include "core/logfile/channelgridrow.h"

#include <QString>
#include <QStringList>

// The channel-names file a logger keeps on its own storage: an INI file whose keys depend on
// its name. A name containing "nazwy" uses sections "Kan<n>" with "Nazwa"/"Jednostka", any
// other name "Chan<n>" with "Name"/"Unit". A missing name is "Ch<n>", a missing unit "-".
// Section "Ethernet", key "NetBIOSName" is the logger's network name.
class ChannelNamesFile
{
public:
    static bool usesPolishKeys(const QString &namesFileName);
    // A unit as the loggers write it: the first "*" stands for "°" (*C is °C).
    static QString unitText(const QString &unit);

    // Fills every row n (number, name, unit) from the file at path, its keys chosen by
    // namesFileName, and returns the network name (empty when absent). Rows are filled in
    // order; should reading stop half way, the rows filled until then stay filled.
    static QString fillRows(const QString &path, const QString &namesFileName, ChannelGridRows &rows);

    // Fills the grid from names received from a logger: name 1, unit 1, name 2, unit 2, ...,
    // then the logger's name. Only a list of at least 2N + 1 texts (N rows) changes anything.
    static bool fillFromNames(const QStringList &texts, ChannelGridRows &rows);
};
