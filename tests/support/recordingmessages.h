#pragma once
#include "core/db/databasemessages.h"

#include <QStringList>

// Keeps every message the database layer shows, in order: plain messages as their text, error
// boxes as "title|text".
class RecordingMessages : public DatabaseMessages
{
public:
    QStringList shown;
    void showMessage(const QString &text) override { shown << text; }
    void showError(const QString &title, const QString &text) override { shown << title + QLatin1Char('|') + text; }
};
