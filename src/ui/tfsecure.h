#pragma once
#include <QDialog>

class QLineEdit;

// The password change dialog. The old password is asked for only once one exists.
class TfSecure : public QDialog
{
    Q_OBJECT
public:
    explicit TfSecure(bool passwordExists, QWidget *parent = nullptr);
    QLineEdit *oldField() const { return m_old; }
    QLineEdit *newField() const { return m_new; }
    QLineEdit *repeatField() const { return m_repeat; }
    // "OK": stores the new password and closes, or says why not (a wrong old password, two
    // different new ones, a store that cannot be written) and stays open.
    void confirm();

private:
    QLineEdit *m_old;
    QLineEdit *m_new;
    QLineEdit *m_repeat;
};
