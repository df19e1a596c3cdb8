#pragma once
#include <QList>
#include <QString>

// What the import needs from whoever runs it: the desktop program answers with dialogs and a
// progress panel, the command line and the scheduled download with lines of text, the tests
// with scripted answers.
class ImportPrompts
{
public:
    virtual ~ImportPrompts() = default;

    struct Channel
    {
        QString name;
        QString unit;
        int color = 255; // red + 256 * green + 65536 * blue
    };
    struct Registration
    {
        QString deviceName;
        QList<Channel> channels; // one per channel, channel 1 first

        QList<int> colors() const
        {
            QList<int> out;
            for (const Channel &c : channels)
                out << c.color;
            return out;
        }
    };

    // A logger the database does not know. reg comes with the proposed colour of each channel
    // (reg.channels, names empty). Fill reg and return true to register it; false cancels the file.
    virtual bool askRegistration(const QString &deviceType, qint64 id, int channelCount, Registration &reg) = 0;

    // A known logger whose channel count differs from the file's: true continues with the next
    // file, false ("Przerwij") stops the run.
    virtual bool askMismatchContinue(const QString &message) = 0;

    // A message for the user (a message box in the window, a line elsewhere).
    virtual void warn(const QString &text) = 0;
    // The low-battery warning; the window shows it titled "UWAGA".
    virtual void lowBattery(const QString &text) { warn(text); }
    // The phase of the import ("Szukanie numeru identyfikacyjnego urządzenia", ...).
    virtual void phase(const QString &) {}
    // Progress of the file in percent; also the moment to let the interface breathe.
    virtual void progress(int) {}
    // The logger list changed (a logger was registered or registration was offered).
    virtual void devicesChanged() {}
};
