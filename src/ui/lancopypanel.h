#pragma once
#include "core/lan/tdevicefile.h"

#include <QElapsedTimer>
#include <QList>
#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The LAN window's copy panel: the overall bar and its counter, the current file's bar and
// name, and "Zatrzymaj". It follows one copy (and the import after it) file by file. The
// overall bar counts every byte once for the copy, and once more for the import when there is
// one; the datagrams' byte counts reach the screen at a pace the eye can follow, not one repaint
// per datagram.
class LanCopyPanel : public QWidget
{
    Q_OBJECT
public:
    explicit LanCopyPanel(QWidget *parent);

    // A copy of these files, in this order, begins; importOn: each is imported afterwards.
    void start(const QList<lan::tDeviceFile> &files, bool importOn);
    void dataArrived(int bytes);
    // The current file is complete (bytesOfFile with its framing); the next one is current.
    // clearLabels: a per-file copy empties both labels between files.
    void fileEnded(qint64 bytesOfFile, bool clearLabels);
    // The file being copied, as an index into start()'s list; -1 when none.
    int current() const { return m_current < m_files.size() ? m_current : -1; }
    void importStarted(const QString &name);
    void importEnded(qint64 size);
    // The end of a copy, an import or a stop: both bars full, labels empty, the panel hidden.
    void finish();
    // A logger that stopped answering: both bars at their start, labels empty, hidden.
    void reset();
    void setStopEnabled(bool on);

Q_SIGNALS:
    void stopClicked();
    // The bytes of the file at index (of start()'s list) as the grid shows them.
    void copiedShown(int index, qint64 bytes);

private:
    void refresh();
    void setOverall(qint64 value);
    void setFileBar(qint64 value, qint64 maximum);

    QProgressBar *m_all;
    QLabel *m_allLabel;
    QProgressBar *m_file;
    QLabel *m_fileLabel;
    QPushButton *m_stop;

    QList<lan::tDeviceFile> m_files;
    bool m_importOn = false;
    int m_current = 0;
    int m_filesFinished = 0;
    qint64 m_fileBytes = 0;
    qint64 m_overall = 0;
    qint64 m_overallMax = 0;
    qint64 m_fileMax = 0;
    static constexpr int kDisplayIntervalMs = 50;
    QElapsedTimer m_shown;
    QTimer m_refresh; // shows the last counts when the datagrams pause
    bool m_dirty = false;
};
