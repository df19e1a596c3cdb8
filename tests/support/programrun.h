#pragma once
#include "support/testenv.h"

#include <QProcess>
#include <QStringList>

#include <functional>

// What a program of the build did, run to its end. code is -1 when it did not start, crashed,
// or was killed at the time limit: never mistaken for an exit status.
struct ProgramRun
{
    int code = -1;
    QString out;
    QString err;
};

// Runs a program of the build (kelvara-cli, kelvara-sim) with these arguments; prepare may set
// the process's environment, output file or limits before it starts.
inline ProgramRun runProgram(const QString &program, const QStringList &args, int timeoutMs = 60000,
                             const std::function<void(QProcess &)> &prepare = {})
{
    QProcess p;
    if (prepare)
        prepare(p);
    p.start(TestEnv::program(program), args);
    ProgramRun r;
    if (!p.waitForStarted())
        return r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}
