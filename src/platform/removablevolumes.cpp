#include "platform/removablevolumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace {

#if defined(Q_OS_LINUX)
// /dev/sdb1 -> the block device sdb; true when the kernel calls it removable or it hangs off
// a USB or MMC bus (some USB disks do not set the removable flag).
bool isRemovableDevice(const QByteArray &device)
{
    if (!device.startsWith("/dev/"))
        return false;
    const QString dev = QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath();
    const QString name = QFileInfo(dev).fileName();
    if (name.isEmpty())
        return false;
    // The partition's folder under /sys/class/block; its parent is the whole disk for a partition.
    QString sysPath = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (sysPath.isEmpty())
        return false;
    if (QFile::exists(sysPath + QStringLiteral("/partition")))
        sysPath = QFileInfo(sysPath).path();
    QFile removable(sysPath + QStringLiteral("/removable"));
    if (removable.open(QIODevice::ReadOnly) && removable.readAll().trimmed() == "1")
        return true;
    return sysPath.contains(QStringLiteral("/usb")) || sysPath.contains(QStringLiteral("/mmc"));
}
#endif

} // namespace

QStringList RemovableVolumes::roots()
{
    QStringList out;
#if defined(Q_OS_WIN)
    const DWORD mask = GetLogicalDrives();
    // Drives without a medium must not raise the system's error dialog during the search.
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    for (int i = 25; i >= 0; --i) {
        if (!(mask & (1u << i)))
            continue;
        const QString root = QString(QChar(u'A' + i)) + QStringLiteral(":\\");
        if (GetDriveTypeW(reinterpret_cast<LPCWSTR>(root.utf16())) == DRIVE_REMOVABLE)
            out.append(root);
    }
    SetErrorMode(oldMode);
    return out;
#else
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady())
            continue;
#if defined(Q_OS_LINUX)
        if (!isRemovableDevice(v.device()))
            continue;
#else
        if (!v.rootPath().startsWith(QLatin1String("/Volumes/")))
            continue;
#endif
        out.append(v.rootPath());
    }
    std::sort(out.begin(), out.end());
    out.removeDuplicates();
    return out;
#endif
}
