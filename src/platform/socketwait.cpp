/*
 * Polls one descriptor once; a hang-up or socket error also counts as ready.
 */
#include "platform/socketwait.h"

#include <poll.h>

namespace SocketWait {

bool ready(int fd, bool orWritable, int timeoutMs)
{
    pollfd p{fd, short(POLLIN | (orWritable ? POLLOUT : 0)), 0};
    return ::poll(&p, 1, timeoutMs) > 0;
}

} // namespace SocketWait
