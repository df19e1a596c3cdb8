/*
 * Keeps one valid date and time in m_value and shows it as text in a line edit. Typed text comes
 * in through commit() and a picked day through chooseFromCalendar(); both end in setDateTime(),
 * the one place that changes m_value and emits dateTimeChanged().
 */
#include "ui/datetimefield.h"

#include "core/app/formats.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

DateTimeField::DateTimeField(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_edit = new QLineEdit(this);
    // Free text, checked as a whole when it is finished: an incomplete text is refused with a
    // message instead of waiting silently in the field.
    m_edit->setPlaceholderText(Formats::dateTimeFormat());
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 16);
    layout->addWidget(m_edit, 1);
    m_calendar = new QToolButton(this);
    m_calendar->setText(QStringLiteral("…"));
    m_calendar->setToolTip(tr("Wybierz datę z kalendarza"));
    m_calendar->setFocusPolicy(Qt::TabFocus);
    m_calendar->setAccessibleName(tr("Wybierz datę z kalendarza"));
    layout->addWidget(m_calendar);
    connect(m_edit, &QLineEdit::editingFinished, this, &DateTimeField::commit);
    connect(m_calendar, &QToolButton::clicked, this, &DateTimeField::chooseFromCalendar);
    setFocusProxy(m_edit);
    // Gives m_value a valid start, so that commit() has a value to fall back on and the calendar a
    // day to show.
    setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
}

void DateTimeField::setDateTime(const QDateTime &dt)
{
    if (!dt.isValid())
        return;
    // Milliseconds are dropped, so 12:30:45.678 is kept as 12:30:45.
    const QDateTime value(dt.date(), QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
    // The text is written even when the value is the same; the signal below is for real changes
    // only.
    m_edit->setText(value.toString(Formats::dateTimeFormat()));
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT dateTimeChanged(m_value);
}

void DateTimeField::setFieldName(const QString &name)
{
    m_edit->setAccessibleName(name);
    m_calendar->setAccessibleName(tr("%1: wybierz datę z kalendarza").arg(name));
}

bool DateTimeField::commit()
{
    const QString text = m_edit->text();
    if (text == m_value.toString(Formats::dateTimeFormat()))
        return true;
    const QDateTime typed = QDateTime::fromString(text, Formats::dateTimeFormat());
    if (!typed.isValid()) {
        // The old text is back before refused() goes out: if a slot opens a message box and the
        // field loses focus, the next commit() finds the shown value and stays quiet.
        m_edit->setText(m_value.toString(Formats::dateTimeFormat()));
        Q_EMIT refused(tr("Błędna data i godzina: %1; wpisz ją jako rrrr-MM-dd GG:mm:ss").arg(text));
        return false;
    }
    setDateTime(typed);
    return true;
}

void DateTimeField::chooseFromCalendar()
{
    QMenu popup(this);
    auto *calendar = new QCalendarWidget(&popup);
    calendar->setSelectedDate(m_value.date());
    auto *action = new QWidgetAction(&popup);
    action->setDefaultWidget(calendar);
    popup.addAction(action);
    connect(calendar, &QCalendarWidget::clicked, &popup, [&](const QDate &d) {
        // Only the day changes: 2024-05-01 13:45:00 with the 7th picked becomes 2024-05-07
        // 13:45:00.
        setDateTime(QDateTime(d, m_value.time()));
        popup.close();
    });
    popup.exec(m_calendar->mapToGlobal(QPoint(0, m_calendar->height())));
}
