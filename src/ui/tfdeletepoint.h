#pragma once
#include <QDialog>

class QLabel;

// The delete confirmation: a bold question and the warning that the measurements go too.
class TfDeletePoint : public QDialog
{
    Q_OBJECT
public:
    explicit TfDeletePoint(const QString &question, QWidget *parent = nullptr);
    QLabel *questionLabel() const { return m_label; }

private:
    QLabel *m_label;
};
