#pragma once
#include <QString>
#include <QtTest>

// The private PostgreSQL server of the test run (tests/pg/pgcluster.sh). Under CTest a test that
// needs it gets KELVARA_TEST_PG_FILE, the file into which the server's start wrote its address.
// A developer running a test program by hand sets KELVARA_TEST_PG to a superuser's libpq URI
// instead, e.g. KELVARA_TEST_PG=$(cat build/test/tests/pg/uri) while the fixture's server runs.
// The URI reaches the server through its Unix socket and carries the password that TCP asks for.
namespace PgTestServer {

// Whether a server is configured at all (either variable set).
bool configured();

// The URI of the server's maintenance database as a superuser; empty when none is configured
// or the address file cannot be read.
QString adminUri();

// Whether the configured server accepts a superuser connection; otherwise *why says what failed.
bool available(QString *why = nullptr);

// Drops the database NAME, ending any session still in it, creates it empty and returns a URI
// to it as a superuser. On failure: an empty string, and the server's message in *error.
QString freshDatabase(const QString &name, QString *error = nullptr);

// The same URI through TCP on 127.0.0.1 instead of the Unix socket.
QString overTcp(const QString &uri);

} // namespace PgTestServer

// In a test function (initTestCase for a whole program): skips when no server is configured, the
// case of a test program run by hand, and fails when one is configured but cannot be reached,
// so that a run under CTest never skips.
#define KELVARA_REQUIRE_PG()                                                                                           \
    do {                                                                                                               \
        if (!PgTestServer::configured())                                                                               \
            QSKIP("No PostgreSQL test server: run this test through ctest, or set KELVARA_TEST_PG to a superuser's "   \
                  "libpq URI");                                                                                        \
        QString pgProblem_;                                                                                            \
        if (!PgTestServer::available(&pgProblem_))                                                                     \
            QFAIL(qPrintable(pgProblem_));                                                                             \
    } while (false)
