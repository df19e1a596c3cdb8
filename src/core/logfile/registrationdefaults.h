#pragma once
#include "core/logfile/channelgridrow.h"
#include "core/logfile/devicedescription.h"
#include "core/logfile/importprompts.h"

#include <QString>
#include <QStringList>

// What the registration of a new logger proposes before the user changes anything.
namespace RegistrationDefaults {

// The default colour of a channel (1-based): red, blue, green, lime, aqua, maroon, grey, purple,
// money green, navy, olive, sky blue, teal, yellow, fuchsia; red from channel 16 on.
int defaultColor(int channel);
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

// The whole proposal: device name = the device type, the rows above, the default colours.
ImportPrompts::Registration propose(const QString &deviceType, int channelCount, const QString &devicesXml,
                                    const QString &translationFile, const QString &helpLanguage, QStringList *messages);

} // namespace RegistrationDefaults
