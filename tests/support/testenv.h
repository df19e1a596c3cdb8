/*
 * Builds paths from folder macros set at compile time; binDir() and sourceDir() end in a slash, so
 * callers append a relative name directly.
 */
#pragma once
#include <QString>

// Paths the build gives the tests.
namespace TestEnv {
inline QString binDir()
{
    return QStringLiteral(KELVARA_BIN_DIR) + QLatin1Char('/');
}
inline QString sourceDir()
{
    return QStringLiteral(KELVARA_SOURCE_DIR) + QLatin1Char('/');
}
inline QString fixture(const QString &name)
{
    return QStringLiteral(KELVARA_FIXTURES_DIR) + QLatin1Char('/') + name;
}
inline QString program(const QString &name)
{
    return binDir() + name;
}
} // namespace TestEnv
