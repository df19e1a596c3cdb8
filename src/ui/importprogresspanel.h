#pragma once
#include <QFrame>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress panel of the import command: the file ("Plik 2/5"), the phase, a file bar and an
// import bar, and "Przerwij". It floats centred over the main window while an import runs.
class ImportProgressPanel : public QFrame
{
    Q_OBJECT
public:
    explicit ImportProgressPanel(QWidget *parent);
    void start(int fileCount);
    void setFile(int index, int count);
    void setPhase(const QString &text);
    void setImportProgress(int percent);
    void setFilesDone(int done);
    void centreOverParent();

Q_SIGNALS:
    void breakRequested();

private:
    QLabel *m_file;
    QLabel *m_phase;
    QProgressBar *m_files;
    QProgressBar *m_import;
    QPushButton *m_break;
};
