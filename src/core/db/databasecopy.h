#pragma once
#include <QString>

#include <functional>

namespace db {

// Copies a whole database (devices, channels, values) from one location to another: a SQLite
// file to a server or back. The target must hold no devices, channels or values yet, so that
// nothing of it is mixed with the copy; a new file is created. Afterwards the copy is verified:
// the numbers of devices, channels and values and every channel's count and sum of values must
// be the same on both sides.
class DatabaseCopy
{
public:
    struct Result
    {
        bool ok = false;
        QString error; // why it failed, for people
        qint64 devices = 0;
        qint64 channels = 0;
        qint64 values = 0;
    };
    // progress gets the values copied so far.
    static Result run(const QString &from, const QString &to, const std::function<void(qint64)> &progress = {});
};

} // namespace db
