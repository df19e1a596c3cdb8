#pragma once
#include <QObject>

class RestrictionCommands;
class TfMain;

// The main window's commands on devices and their measurements: editing and deleting the
// devices of the tree, deleting every device, and deleting the measurements of the ticked
// channels. Deletion is one of the access restrictions.
class DeviceCommands : public QObject
{
    Q_OBJECT
public:
    DeviceCommands(TfMain *main, RestrictionCommands &restrictions);

    // Adds the group "Urządzenia" to the options page, the tree's menu commands and the tool
    // button "Usuń pomiary" of the report page.
    void build();

    // Edit and delete walk the ticked nodes (from the buttons) or the selected node only
    // (from the tree's menu).
    void EdytujPunktExecute(bool selectedOnly);
    void UsunPunktExecute(bool selectedOnly);
    void DeleteAllDevice();
    void btnUsunPomiaryClick();

private:
    TfMain *m_main;
    RestrictionCommands &m_restrictions;
};
