#pragma once

// Waiting on a socket that a library (not Qt) owns, for a bounded time.
namespace SocketWait {

// Waits until the socket has something to read, or also room to write when orWritable, or
// timeoutMs have passed (0: only looks). True when it is ready; false on the timeout or an
// error, which the caller finds out about from its next read or write.
bool ready(int fd, bool orWritable, int timeoutMs);

} // namespace SocketWait
