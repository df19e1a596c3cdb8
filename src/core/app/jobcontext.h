#pragma once
#include "core/app/appfolders.h"

#include <QString>

class TinifilePlus;
class Database;

namespace app {

// Everything a core job needs from the program around it, handed in explicitly so that a job
// reads no program-wide state: two jobs with two contexts run side by side (the scheduled
// download and the LAN window), and a test builds exactly the context it means.
//
// The pointers are borrowed: whoever builds the context keeps the objects alive while a job
// runs. A job that needs no configuration store or no database accepts a null pointer there.
struct JobContext
{
    AppFolders folders;
    TinifilePlus *config = nullptr; // "Kelvara.ini"
    Database *db = nullptr;         // the open measurement database

    // The program folder's logger type descriptions.
    QString devicesXml() const { return folders.programFolder + QStringLiteral("devices.xml"); }
};

} // namespace app
