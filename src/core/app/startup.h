#pragma once
#include <QString>
#include <QStringList>

struct StartupOptions
{
    QString programFolder;
    QString documentsFolder; // the user's documents
    QString localDataFolder; // the user's local application data
    QString dataDirOverride; // --data-dir
    QString langOverride;    // --lang
};

// The start-up steps that need no window: the folders and configuration objects, the per-user
// store, the language, the unit list and the report templates. The desktop program and the
// command line both run them.
namespace Startup {

// Fixes the folders, opens "Kelvara.ini", prepares the per-user store and selects the language.
void run(const StartupOptions &options);
// Options filled from the running program and the system's folders.
StartupOptions defaultOptions();

// Lines of the data folder's "desc.txt", or nothing (ok = false) when it is missing or unreadable.
QStringList unitList(const QString &dataFolder, bool *ok);

// The template names of a folder: every file's name without its last four characters, sorted
// by file name. The desktop's lists and the command line's choice both read this one listing.
QStringList templateNames(const QString &folder);

// Makes sure a template folder holds at least one template: creates the folder when missing and,
// when it holds no file, writes defaultText as defaultFile. Returns the template names (file names
// without their last four characters), sorted by file name.
QStringList ensureTemplates(const QString &folder, const QString &defaultText, const QString &defaultFile);

// The help file of the current help language.
QString helpFile();

} // namespace Startup
