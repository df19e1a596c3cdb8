#pragma once
#include <QCoreApplication>

#include <functional>

class QWidget;
class TinifilePlus;

// The warning before a logger is put on the download schedule: a scheduled download empties the
// logger's memory. It is asked while [Konfiguracja] "msgClean" is on, and its "Nie pytaj
// ponownie" box is stored there whatever the answer. The LAN window and the device tree ask it.
class ScheduleWarning
{
    Q_DECLARE_TR_FUNCTIONS(ScheduleWarning)
public:
    using Ask = std::function<bool(bool &dontAskAgain)>;

    // The question as a message box over parent; true for yes.
    static bool askDialog(QWidget *parent, bool &dontAskAgain);
    // True when the user goes on (or is no longer asked). A failed write of the setting is told
    // to the user as every setting's is.
    static bool confirm(QWidget *parent, TinifilePlus &config, const Ask &ask);
};
