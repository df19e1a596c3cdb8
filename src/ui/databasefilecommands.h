#pragma once
#include <QObject>

class RestrictionCommands;
class TfMain;

// The main window's commands on the database file: choosing another one, backing it up and
// compacting it. They are one of the access restrictions.
class DatabaseFileCommands : public QObject
{
    Q_OBJECT
public:
    DatabaseFileCommands(TfMain *main, RestrictionCommands &restrictions);

    // Adds the group "Baza danych" to the options page and the tool buttons to the page
    // "Baza pomiarów".
    void build();

    void WybierzBazeExecute();
    void KopiaZapasowaExecute();
    void KompaktujExecute();

private:
    TfMain *m_main;
    RestrictionCommands &m_restrictions;
};
