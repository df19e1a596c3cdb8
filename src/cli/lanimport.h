#pragma once
#include <QString>
#include <functional>

// How "kelvara-cli lan copy --import" hands each copied file to the import engine. The hook
// stays empty until the import command wires it in; until then --import is refused before
// anything is copied.
struct LanImportRequest
{
    QString file;             // a measurement file just written into the archive folder
    QString database;         // --db, empty for the configured database
    bool registerNew = false; // --register: register a logger the database does not know
};

// Returns true when the file was imported; summary is printed after the file's line.
using LanImportHook = std::function<bool(const LanImportRequest &request, QString &summary)>;

LanImportHook &lanImportHook();
