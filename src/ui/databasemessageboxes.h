#pragma once
#include "core/db/databasemessages.h"

class QWidget;

// The database layer's messages as modal message boxes over a window.
class DatabaseMessageBoxes : public DatabaseMessages
{
public:
    explicit DatabaseMessageBoxes(QWidget *parent) : m_parent(parent) {}
    void showMessage(const QString &text) override;
    void showError(const QString &title, const QString &text) override;

private:
    QWidget *m_parent;
};
