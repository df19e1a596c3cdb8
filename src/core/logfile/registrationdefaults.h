#pragma once
#include "core/logfile/channelgridrow.h"
#include "core/logfile/devicedescription.h"
#include "core/logfile/importprompts.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// What the registration of a new logger proposes before the user changes anything.
namespace RegistrationDefaults {

// The default colour of a channel (1-based): red, blue, green, lime, aqua, maroon, grey, purple,
// money green, navy, olive, sky blue, teal, yellow, fuchsia; red from channel 16 on.
int defaultColor(int channel);
// The colours proposed for the channels of a new logger: the default colour of each channel
// where no stored channel has it, else the first default colour that neither a stored channel
// nor an earlier channel of this logger has, then hues of their own. With nothing stored these
// are the default colours, so each logger's lines read apart in a chart and keep their colour
// from report to report.
QList<int> freeColors(int channelCount, const QSet<int> &taken);
// "$" and six hexadecimal digits of the colour value (blue, green, red bytes).
QString colorText(int color);
// The value of such a text, or def when it cannot be read.
int parseColorText(const QString &text, int def = 255);

// Channel rows from the type's "channelnames", translated through translationFile when the help
// language is not Polish. Without such a description: placeholders "Kanał" + number for
// channelCount rows. Problems worth telling the user are appended to messages.
// A description already read may be given instead of the file.
ChannelGridRows defaultRows(const QString &deviceType, int channelCount, const QString &devicesXml,
                            const QString &translationFile, const QString &helpLanguage, QStringList *messages,
                            const DeviceDescription *description = nullptr);

// The whole proposal: device name = the device type, the rows above, and the colours given
// (a channel without one gets its default colour).
ImportPrompts::Registration propose(const QString &deviceType, int channelCount, const QString &devicesXml,
                                    const QString &translationFile, const QString &helpLanguage, QStringList *messages,
                                    const QList<int> &colors = {});

} // namespace RegistrationDefaults
