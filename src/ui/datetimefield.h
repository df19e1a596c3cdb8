#pragma once
#include <QDateTime>
#include <QWidget>

class QLineEdit;
class QToolButton;

// A date and time typed as the database writes it (Formats::dateTimeFormat) or chosen from a calendar. What is typed is
// taken exactly as typed, or refused with a message and the previous value kept; it is never
// reinterpreted field by field (the way a section editor turns a whole typed date into another).
class DateTimeField : public QWidget
{
    Q_OBJECT
public:
    explicit DateTimeField(QWidget *parent = nullptr);
    QDateTime dateTime() const { return m_value; }
    void setDateTime(const QDateTime &dt);
    QLineEdit *lineEdit() const { return m_edit; }
    // What a screen reader calls the field; the calendar button is named after it.
    void setFieldName(const QString &name);
    // Takes the typed text: true when it is the shown value or parsed; false (with refused())
    // when it is no date and time, the previous value shown again.
    bool commit();

Q_SIGNALS:
    void dateTimeChanged(const QDateTime &dt);
    void refused(const QString &message);

private:
    void chooseFromCalendar();
    QLineEdit *m_edit = nullptr;
    QToolButton *m_calendar = nullptr;
    QDateTime m_value;
};
