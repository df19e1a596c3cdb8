/*
 * Finds a logger's names file and fills the channel rows from it. Removable volumes are searched
 * first, and the picker is asked only when they yield nothing and a folder was given.
 */
#include "core/logfile/namesloader.h"

#include "core/logfile/channelnamesfile.h"
#include "platform/removablevolumes.h"

#include <QDir>
#include <QFileInfo>

NamesLoader::NamesLoader(VolumeLister volumes)
    : m_volumes(volumes ? std::move(volumes) : VolumeLister(&RemovableVolumes::roots))
{}

QString NamesLoader::findOnRemovableVolumes(const QString &namesFileName) const
{
    if (namesFileName.isEmpty())
        return {};
    for (const QString &root : m_volumes()) {
        const QString path = QDir(root).filePath(namesFileName);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString NamesLoader::load(const QString &namesFileName, const QString &folder, ChannelGridRows &rows,
                          NamesFilePicker *picker) const
{
    try {
        QString path = findOnRemovableVolumes(namesFileName);
        if (path.isEmpty() && !folder.isEmpty() && picker) {
            // The name is offered for preselection only if the folder really holds that file.
            const bool present = !namesFileName.isEmpty() && QFileInfo(QDir(folder).filePath(namesFileName)).isFile();
            path = picker->pickNamesFile(folder, present ? namesFileName : QString());
        }
        if (path.isEmpty())
            return {};
        // Exceptions thrown here or in the search or picker end as an empty name.
        return ChannelNamesFile::fillRows(path, namesFileName, rows);
    } catch (...) {
        return {};
    }
}
