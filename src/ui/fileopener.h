#pragma once
#include <QString>

#include <functional>

class QUrl;
class QWidget;

// Opens a file for the user with the program the system associates with its kind (a report,
// a check report, the manual). When that cannot be done (the file is missing, or no program
// is installed that shows it) it says so in a message box over the parent instead of doing
// nothing, and returns false.
namespace FileOpener {

bool open(QWidget *parent, const QString &path);

// Replaces the system's opener (QDesktopServices::openUrl); an empty function restores it.
// For tests, which must not start viewers.
void setSystemOpener(std::function<bool(const QUrl &)> opener);

} // namespace FileOpener
