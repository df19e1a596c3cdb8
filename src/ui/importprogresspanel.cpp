/*
 * Shows the progress of an import in a fixed-size frame and passes its button on as
 * breakRequested(). It keeps no state of the import: start() resets the bars and shows the frame,
 * the setters write straight to the widgets, and hiding it again is left to the caller.
 */
#include "ui/importprogresspanel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

ImportProgressPanel::ImportProgressPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelProgress"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    m_file = new QLabel(this);
    m_phase = new QLabel(this);
    m_files = new QProgressBar(this);
    m_import = new QProgressBar(this);
    for (QProgressBar *b : {m_files, m_import}) {
        b->setTextVisible(true);
        b->setFormat(QStringLiteral("%p%"));
    }
    m_import->setRange(0, 100);
    m_break = new QPushButton(tr("Przerwij"), this);
    m_break->setObjectName(QStringLiteral("BtnPrzerwij"));
    connect(m_break, &QPushButton::clicked, this, &ImportProgressPanel::breakRequested);
    layout->addWidget(m_file);
    layout->addWidget(m_files);
    layout->addWidget(m_phase);
    layout->addWidget(m_import);
    layout->addWidget(m_break, 0, Qt::AlignHCenter);
    setFixedSize(420, 200);
    // An explicit hide() keeps this child from appearing together with its parent; start() shows
    // it.
    hide();
}

void ImportProgressPanel::start(int fileCount)
{
    m_files->setRange(0, fileCount);
    m_files->setValue(0);
    m_import->setValue(0);
    m_phase->clear();
    centreOverParent();
    show();
    raise();
}

void ImportProgressPanel::setFile(int index, int count)
{
    m_file->setText(tr("Plik") + QLatin1Char(' ') + QString::number(index) + QLatin1Char('/') + QString::number(count));
    // index counts from 1 while the bar shows finished files: at file 2 of 5 it stands at 1, which
    // reads 20%.
    m_files->setValue(index - 1);
    m_import->setValue(0);
}

void ImportProgressPanel::setPhase(const QString &text)
{
    m_phase->setText(text);
}

void ImportProgressPanel::setImportProgress(int percent)
{
    m_import->setValue(qBound(0, percent, 100));
}

void ImportProgressPanel::setFilesDone(int done)
{
    m_files->setValue(done);
}

void ImportProgressPanel::centreOverParent()
{
    // Half pixels are rounded: in a parent 1001 wide, (1001 - 420) / 2 = 290.5 becomes 291.
    if (QWidget *p = parentWidget())
        move(qRound((p->width() - width()) / 2.0), qRound((p->height() - height()) / 2.0));
}
