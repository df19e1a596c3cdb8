#pragma once

// The scheduling priority of the running program, raised while a logger's files are copied so
// that datagrams are taken off the socket before the system's buffer overflows.
//
// On Linux and macOS the priority is the nice value of the calling thread (on Linux the nice
// value belongs to the thread; the copy runs on the thread that raises it). An unprivileged
// process may lower its priority but not raise it: that refusal is reported apart from other
// failures, so that the caller can go on quietly at normal priority. On Windows the process
// gets the high priority class.
namespace ProcessPriority {

enum class Result {
    Changed,
    NotPermitted, // the system refused for lack of rights; nothing changed
    Failed,       // any other failure; nothing changed
};

// Raises the priority and remembers the one it replaced. A second raise before restore()
// changes nothing and reports Changed.
Result raise();
// Puts back the priority raise() replaced; Changed when nothing was raised.
Result restore();

} // namespace ProcessPriority
