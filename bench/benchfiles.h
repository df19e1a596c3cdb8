#pragma once
// Logger files of plausible records for the download benchmarks: each "TQ151_<id>_20240101_0000.csv",
// numbered records of one line each, up to the given size.
#include <QDir>
#include <QFile>
#include <QString>

namespace bench {

inline bool writeLoggerFiles(const QString &folder, int firstId, int files, qint64 bytesEach)
{
    QDir().mkpath(folder);
    const QByteArray line = ";2024-01-01;00:00:00;5;21,5;48,2;ABCD\r\n";
    for (int f = 0; f < files; ++f) {
        QFile out(folder + QStringLiteral("/TQ151_%1_20240101_0000.csv").arg(firstId + f));
        if (!out.open(QIODevice::WriteOnly))
            return false;
        qint64 written = 0;
        for (qint64 n = 1; written < bytesEach; ++n) {
            const QByteArray l = QByteArray::number(n) + line;
            if (out.write(l) != l.size())
                return false;
            written += l.size();
        }
    }
    return true;
}

} // namespace bench
