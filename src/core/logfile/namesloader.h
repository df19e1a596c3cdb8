#pragma once
#include "core/logfile/channelgridrow.h"

#include <QString>
#include <QStringList>

#include <functional>

// Asks the user for a names file when no removable volume holds it. The window implements it
// with a file dialog; tests with a scripted answer.
class NamesFilePicker
{
public:
    virtual ~NamesFilePicker() = default;
    // folder: where the dialog starts; preselected: the file name to pre-select (empty when the
    // folder holds no such file). Returns the chosen path, or an empty text when cancelled.
    virtual QString pickNamesFile(const QString &folder, const QString &preselected) = 0;
};

// Loads the default channel names of a logger from the names file it keeps on its storage:
// the first mounted removable volume holding the file at its root wins; otherwise, when a
// folder is given, the user may pick the file. Any failure ends the loader quietly.
class NamesLoader
{
public:
    using VolumeLister = std::function<QStringList()>;
    // volumes: root paths of the removable volumes to search, in order (the platform's list
    // unless a test gives its own).
    explicit NamesLoader(VolumeLister volumes = {});

    QString findOnRemovableVolumes(const QString &namesFileName) const;

    // Fills the rows from the names file and returns the logger's network name (empty when no
    // file was found or chosen, or the file has none).
    QString load(const QString &namesFileName, const QString &folder, ChannelGridRows &rows,
                 NamesFilePicker *picker) const;

private:
    VolumeLister m_volumes;
};
