/*
 * Swaps the scheduling priority for a higher one and later puts the old one back. raise() sets
 * g_saved and g_raised only after the system accepted the change, and restore() clears g_raised
 * only on success, so a failed restore can be repeated. On Linux restore() has to run on the
 * thread that called raise().
 */
#include "platform/processpriority.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <sys/resource.h>
#endif

namespace ProcessPriority {

namespace {
bool g_raised = false;
#ifdef Q_OS_WIN
DWORD g_saved = NORMAL_PRIORITY_CLASS;
#else
int g_saved = 0;
// How far the nice value goes down while a copy runs: clearly ahead of ordinary programs,
// without starving the system as a real-time class would.
constexpr int kRaiseBy = 10;

Result resultOf(int error)
{
    return error == EPERM || error == EACCES ? Result::NotPermitted : Result::Failed;
}
#endif
} // namespace

Result raise()
{
    // Saving again here would overwrite the original priority with the raised one.
    if (g_raised)
        return Result::Changed;
#ifdef Q_OS_WIN
    const DWORD current = GetPriorityClass(GetCurrentProcess());
    if (current == 0)
        return Result::Failed;
    if (!SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS))
        return GetLastError() == ERROR_ACCESS_DENIED ? Result::NotPermitted : Result::Failed;
    g_saved = current;
#else
    // -1 is a valid nice value as well as the error return; only errno tells them apart.
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, 0);
    if (current == -1 && errno != 0)
        return Result::Failed;
    // A lower nice value means more priority: 0 becomes -10, while -15 stops at the floor of -20.
    if (setpriority(PRIO_PROCESS, 0, qMax(-20, current - kRaiseBy)) != 0)
        return resultOf(errno);
    g_saved = current;
#endif
    g_raised = true;
    return Result::Changed;
}

Result restore()
{
    if (!g_raised)
        return Result::Changed;
#ifdef Q_OS_WIN
    if (!SetPriorityClass(GetCurrentProcess(), g_saved))
        return Result::Failed;
#else
    if (setpriority(PRIO_PROCESS, 0, g_saved) != 0)
        return resultOf(errno);
#endif
    g_raised = false;
    return Result::Changed;
}

} // namespace ProcessPriority
