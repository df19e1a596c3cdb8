#pragma once
#include <QCoreApplication>

// Translation context for user-visible texts outside QObject classes:
// Msg::tr("Brak bazy") looks the Polish source text up in the English catalogue.
struct Msg
{
    Q_DECLARE_TR_FUNCTIONS(Msg)
};
