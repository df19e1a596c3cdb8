/*
 * Lays an opaque, centred label over its parent and keeps it at the parent's size: the constructor
 * sets the first geometry, and eventFilter() follows each later resize.
 */
#include "ui/firststepshint.h"

#include <QEvent>

FirstStepsHint::FirstStepsHint(QWidget *covered, const QString &loadCaption, const QString &lanCaption,
                               const QString &runCaption)
    : QLabel(covered)
{
    setObjectName(QStringLiteral("LblFirstSteps"));
    setText(tr("Baza pomiarów nie zawiera jeszcze żadnego urządzenia.") + QStringLiteral("\n\n")
            + tr("1. Wczytaj pliki pomiarowe przyciskiem „%1” albo pobierz je z rejestratora w sieci przyciskiem „%2”.")
                  .arg(loadCaption, lanCaption)
            + QStringLiteral("\n") + tr("2. Zaznacz w drzewie urządzeń kanały, które mają się znaleźć w raporcie.")
            + QStringLiteral("\n") + tr("3. Utwórz raport przyciskiem „%1”.").arg(runCaption));
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setMargin(24);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 1.2);
    setFont(f);
    // No layout holds this label, so Qt does not resize it with its parent; the parent's events
    // have to be watched.
    covered->installEventFilter(this);
    setGeometry(covered->rect());
    raise();
}

bool FirstStepsHint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The resize is passed on and not consumed, so the covered widget still handles it.
    return QLabel::eventFilter(watched, event);
}
