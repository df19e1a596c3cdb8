#pragma once
#include <QDialog>

class QLineEdit;

// "Nazwa szablonu": asks for a template name. The field drops every character a file name
// cannot hold, typed or pasted; "Ok" with an empty name says so and keeps the dialog open.
class TfEditTemplate : public QDialog
{
    Q_OBJECT
public:
    explicit TfEditTemplate(QWidget *parent = nullptr);
    QString name() const;
    QLineEdit *edit() const { return m_edit; }

    void accept() override;

private:
    QLineEdit *m_edit;
};
