#pragma once
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

struct sqlite3;

namespace db {

// The two database engines the program keeps its values in: the embedded file (the default)
// and a PostgreSQL server shared by several workstations.
enum class Engine { SQLite, PostgreSQL };

// A failed statement on either engine. code() speaks SQLite's result codes on both, so that one
// classification (databaseerror.h) says what a failure means for the user whatever the engine;
// sqlState() keeps the server's own five-character code.
class SqlError : public std::runtime_error
{
public:
    SqlError(int code, const std::string &message, std::string sqlState = std::string())
        : std::runtime_error(message), m_code(code), m_sqlState(std::move(sqlState))
    {}
    int code() const { return m_code; }
    const std::string &sqlState() const { return m_sqlState; }

private:
    int m_code;
    std::string m_sqlState;
};

enum class ColumnType { Integer, Float, Text, Blob, Null };

// What an engine's statement does; callers use Statement below.
class StatementBackend
{
public:
    virtual ~StatementBackend() = default;
    // 1-based, as SQLite numbers parameters; 0 when the statement has no such parameter.
    virtual int parameterIndex(const char *name) const = 0;
    virtual void bindNull(int index) = 0;
    virtual void bindInt64(int index, std::int64_t value) = 0;
    virtual void bindDouble(int index, double value) = 0;
    virtual void bindText(int index, const char *text, int bytes) = 0;
    virtual void bindBlob(int index, const void *data, int bytes) = 0;
    virtual void clearBindings() = 0;
    // The next row: true while there is one. The first call runs the statement.
    virtual bool step() = 0;
    // Runs a statement that returns no rows; the rows it changed.
    virtual int exec() = 0;
    virtual void reset() = 0;
    virtual int columnCount() const = 0;
    virtual std::string columnName(int column) const = 0;
    virtual ColumnType type(int column) const = 0;
    virtual std::int64_t int64At(int column) const = 0;
    virtual double doubleAt(int column) const = 0;
    // The column's text (never null) and its length in bytes.
    virtual const char *textAt(int column, int *bytes) const = 0;
    virtual const void *blobAt(int column, int *bytes) const = 0;
};

class Connection;

// A copied column value, for a single value read at once (Connection::execAndGet).
struct Value
{
    ColumnType type = ColumnType::Null;
    std::int64_t i = 0;
    double d = 0;
    std::string text;
    bool isNull() const { return type == ColumnType::Null; }
    std::int64_t getInt64() const { return i; }
    int getInt() const { return int(i); }
    double getDouble() const { return d; }
    const std::string &getString() const { return text; }
};

// One column of the current row.
class Column
{
public:
    Column(const StatementBackend &statement, int index) : m_s(statement), m_i(index) {}
    ColumnType getType() const { return m_s.type(m_i); }
    bool isNull() const { return getType() == ColumnType::Null; }
    std::int64_t getInt64() const { return m_s.int64At(m_i); }
    int getInt() const { return int(m_s.int64At(m_i)); }
    double getDouble() const { return m_s.doubleAt(m_i); }
    const char *getText() const
    {
        int n = 0;
        return m_s.textAt(m_i, &n);
    }
    int getBytes() const
    {
        int n = 0;
        if (getType() == ColumnType::Blob)
            m_s.blobAt(m_i, &n);
        else
            m_s.textAt(m_i, &n);
        return n;
    }
    const void *getBlob() const
    {
        int n = 0;
        return m_s.blobAt(m_i, &n);
    }
    std::string getString() const
    {
        int n = 0;
        const char *t = m_s.textAt(m_i, &n);
        return std::string(t, size_t(n));
    }
    // The text as QString (UTF-8), empty for NULL.
    QString text() const
    {
        int n = 0;
        const char *t = m_s.textAt(m_i, &n);
        return isNull() ? QString() : QString::fromUtf8(t, n);
    }

private:
    const StatementBackend &m_s;
    int m_i;
};

// A prepared statement on either engine. Parameters are named (":id") or numbered from 1 in
// the order they first appear, as SQLite numbers them. Statements are written in SQLite's
// dialect; on the server the dialect's one translation (sqldialect.h) turns them into its form.
class Statement
{
public:
    Statement(Connection &connection, const std::string &sql);
    Statement(Connection &connection, const char *sql) : Statement(connection, std::string(sql)) {}
    Statement(Connection &connection, const QString &sql) : Statement(connection, sql.toStdString()) {}
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    int getIndex(const char *name) const;

    void bind(int index) { m_b->bindNull(index); }
    void bind(int index, int value) { m_b->bindInt64(index, value); }
    void bind(int index, std::int64_t value) { m_b->bindInt64(index, value); }
    void bind(int index, long long value) { m_b->bindInt64(index, std::int64_t(value)); }
    void bind(int index, unsigned value) { m_b->bindInt64(index, std::int64_t(value)); }
    void bind(int index, double value) { m_b->bindDouble(index, value); }
    void bind(int index, const std::string &text) { m_b->bindText(index, text.data(), int(text.size())); }
    void bind(int index, const char *text) { m_b->bindText(index, text, int(std::char_traits<char>::length(text))); }
    void bind(int index, const QString &text);
    void bind(int index, const void *blob, int bytes) { m_b->bindBlob(index, blob, bytes); }
    template <typename... Value> void bind(const char *name, Value &&...value)
    {
        bind(getIndex(name), std::forward<Value>(value)...);
    }

    bool executeStep() { return m_b->step(); }
    int exec() { return m_b->exec(); }
    void reset() { m_b->reset(); }
    void clearBindings() { m_b->clearBindings(); }

    int getColumnCount() const { return m_b->columnCount(); }
    std::string getColumnName(int column) const { return m_b->columnName(column); }
    Column getColumn(int column) const { return Column(*m_b, column); }
    // By name, case-insensitive (the server folds unquoted names to lower case).
    Column getColumn(const char *name) const;

private:
    std::unique_ptr<StatementBackend> m_b;
};

// A connection to one database on either engine. Single-threaded, like the file's connection.
class Connection
{
public:
    virtual ~Connection() = default;
    virtual Engine engine() const = 0;
    // Runs one or more statements that return no rows; the rows the last one changed.
    virtual int exec(const std::string &sql) = 0;
    int exec(const char *sql) { return exec(std::string(sql)); }
    int exec(const QString &sql) { return exec(sql.toStdString()); }
    virtual std::unique_ptr<StatementBackend> prepare(const std::string &sql) = 0;
    // The first column of the first row; throws SqlError when there is no row.
    Value execAndGet(const std::string &sql);

    enum class Begin { Deferred, Immediate };
    virtual void begin(Begin how) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // How long a statement waits for a lock another connection holds.
    virtual void setBusyTimeout(int ms) = 0;
    // How long one statement may run on a server before it is given up: the ordinary bound, or
    // the longer one of work that reads or writes whole tables (reports, copies, checks,
    // compaction). The file has no such bound: it does not stop answering.
    enum class Pace { Ordinary, Long };
    void setPace(Pace pace) { m_pace = pace; }
    Pace pace() const { return m_pace; }
    // A flag that, once set, interrupts the running statement (a reader in the background).
    virtual void setCancelFlag(const std::atomic_bool *flag) = 0;
    // The file's handle, for what only the embedded engine does (the online backup); null on a
    // server.
    virtual sqlite3 *sqliteHandle() { return nullptr; }
    // Where the connection goes, for people: the file's path, or the server URI without any
    // password.
    virtual QString description() const = 0;

private:
    Pace m_pace = Pace::Ordinary;
};

// The longer bound for the statements of one piece of work, and the previous one after it.
class LongStatements
{
public:
    explicit LongStatements(Connection &c) : m_c(c), m_before(c.pace()) { m_c.setPace(Connection::Pace::Long); }
    ~LongStatements() { m_c.setPace(m_before); }
    LongStatements(const LongStatements &) = delete;
    LongStatements &operator=(const LongStatements &) = delete;

private:
    Connection &m_c;
    Connection::Pace m_before;
};

// A transaction rolled back unless committed.
class Transaction
{
public:
    explicit Transaction(Connection &c, Connection::Begin how = Connection::Begin::Deferred) : m_c(c)
    {
        m_c.begin(how);
    }
    ~Transaction()
    {
        if (!m_done) {
            try {
                m_c.rollback();
            } catch (const std::exception &) {
                // A failed rollback leaves the server to end the transaction with the session.
            }
        }
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit()
    {
        m_c.commit();
        m_done = true;
    }

private:
    Connection &m_c;
    bool m_done = false;
};

} // namespace db
