#pragma once

class QWidget;
class QString;
namespace app {
class DataFolderLock;
}

// Takes the data folder for the window; when another program holds it, asks whether to start
// all the same. False: the user chose not to start.
bool confirmDataFolder(QWidget *parent, const QString &dataFolder, app::DataFolderLock &lock);
