#pragma once
#include <QByteArray>

// systemd connects a service's output to the journal and names that stream in the environment
// variable JOURNAL_STREAM as "device:inode". A descriptor writes to the journal only when its
// file is that one: a child whose output was redirected inherits the variable but not the stream.
// Where there is no journal (other systems) nothing is one.
namespace JournalStream {

bool isJournal(int fd, const QByteArray &journalStream);

} // namespace JournalStream
