/*
 * Shows the progress of copying files from a logger and, if asked for, of importing them, with one
 * bar for the whole job and one for the current file. A run goes from start through dataArrived
 * and fileEnded for each file, with importStarted and importEnded around an import, to finish or
 * reset. Arriving bytes are counted at once, but drawn at a limited pace by refresh, either
 * directly or through a single-shot timer.
 */
#include "ui/lancopypanel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// What a logger adds to each file in the copy stream; the grid shows the file's own bytes.
constexpr qint64 kFileFraming = 42;
} // namespace

LanCopyPanel::LanCopyPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelCopy"));
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    m_allLabel = new QLabel(this);
    m_allLabel->setObjectName(QStringLiteral("LblAll2"));
    m_all = new QProgressBar(this);
    m_all->setObjectName(QStringLiteral("progAll"));
    m_fileLabel = new QLabel(this);
    m_fileLabel->setObjectName(QStringLiteral("LblFile"));
    m_file = new QProgressBar(this);
    m_file->setObjectName(QStringLiteral("progFile"));
    for (QProgressBar *bar : {m_all, m_file}) {
        bar->setFormat(QStringLiteral("%p%"));
        bar->setRange(0, 100);
        bar->setValue(0);
    }
    m_stop = new QPushButton(tr("Zatrzymaj"), this);
    m_stop->setObjectName(QStringLiteral("BtnStop"));
    layout->addWidget(m_allLabel);
    layout->addWidget(m_all);
    layout->addWidget(m_fileLabel);
    layout->addWidget(m_file);
    layout->addWidget(m_stop);
    resize(420, 170);
    hide();
    connect(m_stop, &QPushButton::clicked, this, &LanCopyPanel::stopClicked);
    m_refresh.setSingleShot(true);
    connect(&m_refresh, &QTimer::timeout, this, &LanCopyPanel::refresh);
}

void LanCopyPanel::start(const QList<lan::tDeviceFile> &files, bool importOn)
{
    m_files = files;
    m_importOn = importOn;
    m_current = 0;
    m_filesFinished = 0;
    m_fileBytes = 0;
    m_dirty = false;
    // With no valid time of a last display, the first bytes of the new run are drawn without
    // waiting.
    m_shown.invalidate();
    qint64 total = 0;
    for (const lan::tDeviceFile &f : files)
        total += f.size;
    // With an import each byte weighs three units, two for copying and one for importing. For one
    // file of 1000 bytes the maximum is 3000, so 500 copied bytes add 1000 units and show 33%;
    // without the import they show 50%.
    m_overallMax = importOn ? 3 * total : total;
    setOverall(0);
    m_allLabel->setText(QStringLiteral("1/") + QString::number(files.size()));
    setFileBar(0, files.isEmpty() ? 0 : files.first().size);
    m_fileLabel->setText(files.isEmpty() ? QString() : files.first().name);
    m_stop->setEnabled(true);
    if (QWidget *p = parentWidget())
        move((p->width() - width()) / 2, (p->height() - height()) / 2);
    show();
    raise();
}

void LanCopyPanel::dataArrived(int bytes)
{
    if (current() < 0)
        return;
    m_fileBytes += bytes;
    m_overall += m_importOn ? 2 * qint64(bytes) : bytes;
    // Tells refresh that there is something new to draw. If the display interval has not passed,
    // the timer is set for the rest of it, so the latest bytes get drawn even when no more data
    // follows.
    m_dirty = true;
    // A file that begins is shown at once; the bytes that follow at a pace the eye can follow,
    // so that thousands of datagrams a second do not each repaint the window.
    if (m_fileBytes == bytes || !m_shown.isValid() || m_shown.elapsed() >= kDisplayIntervalMs)
        refresh();
    else if (!m_refresh.isActive())
        m_refresh.start(int(std::max<qint64>(1, kDisplayIntervalMs - m_shown.elapsed())));
}

// Stopping the timer first keeps a direct call from being followed by a second, pending one.
void LanCopyPanel::refresh()
{
    m_refresh.stop();
    if (!m_dirty || current() < 0)
        return;
    m_dirty = false;
    m_shown.restart();
    const int count = int(m_files.size());
    // With an import each file counts as two operations. For 3 files the first copy shows 1/6, its
    // import 2/6 and the second copy 3/6.
    m_allLabel->setText(tr("Operacja") + QStringLiteral(": ") + QString::number(m_filesFinished + 1) + QLatin1Char('/')
                        + QString::number(m_importOn ? 2 * count : count));
    m_fileLabel->setText(tr("Kopiowanie") + QLatin1Char(' ') + m_files.at(m_current).name);
    setOverall(m_overall);
    setFileBar(m_fileBytes, m_fileMax);
    Q_EMIT copiedShown(m_current, m_fileBytes);
}

// bytesOfFile includes the framing: 1042 is reported as 1000, and anything below 42 as 0. The row
// is reported before m_current moves on, or the figure would land on the next file.
void LanCopyPanel::fileEnded(qint64 bytesOfFile, bool clearLabels)
{
    if (current() < 0)
        return;
    refresh(); // the last bytes of the file before its row is left
    Q_EMIT copiedShown(m_current, std::max<qint64>(0, bytesOfFile - kFileFraming));
    setOverall(m_overall - (m_importOn ? 2 : 1) * 45);
    ++m_current;
    ++m_filesFinished;
    m_fileBytes = 0;
    // After the last file there is no next size to take, so the bar keeps its value.
    if (m_current < m_files.size())
        setFileBar(0, m_files.at(m_current).size);
    if (clearLabels) {
        m_allLabel->clear();
        m_fileLabel->clear();
    }
}

// Counts itself before showing the number, whereas refresh adds one to the finished count.
void LanCopyPanel::importStarted(const QString &name)
{
    ++m_filesFinished;
    m_allLabel->setText(tr("Operacja") + QStringLiteral(": ") + QString::number(m_filesFinished) + QLatin1Char('/')
                        + QString::number(2 * m_files.size()));
    m_fileLabel->setText(tr("Import do bazy") + QLatin1Char(' ') + name);
    setFileBar(1, 100);
}

// Adds the file's size once, the last of the three shares that start reserved for it.
void LanCopyPanel::importEnded(qint64 size)
{
    setOverall(m_overall + size);
    setFileBar(100, 100);
}

void LanCopyPanel::finish()
{
    m_refresh.stop();
    m_current = int(m_files.size());
    m_all->setValue(100);
    m_file->setValue(100);
    m_allLabel->clear();
    m_fileLabel->clear();
    hide();
}

void LanCopyPanel::reset()
{
    m_refresh.stop();
    // Moves past the last file, as finish does, but the bars return to zero instead of ending
    // full.
    m_current = int(m_files.size());
    m_all->setValue(0);
    m_file->setValue(0);
    m_allLabel->clear();
    m_fileLabel->clear();
    hide();
}

void LanCopyPanel::setStopEnabled(bool on)
{
    m_stop->setEnabled(on);
}

// The stored value is not limited, only the displayed percentage is, so later additions and
// corrections work on the true sum. A maximum of zero shows 100%, which also avoids dividing by
// zero.
void LanCopyPanel::setOverall(qint64 value)
{
    m_overall = value;
    m_all->setValue(m_overallMax > 0 ? int(std::clamp<qint64>(value * 100 / m_overallMax, 0, 100)) : 100);
}

// The maximum is remembered because refresh redraws the bar with new bytes against the same file
// size.
void LanCopyPanel::setFileBar(qint64 value, qint64 maximum)
{
    m_fileMax = maximum;
    m_file->setValue(maximum > 0 ? int(std::clamp<qint64>(value * 100 / maximum, 0, 100)) : 100);
}
