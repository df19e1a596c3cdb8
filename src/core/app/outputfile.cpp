#include "core/app/outputfile.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace app {

namespace {

// The path a name finally stands for: links resolved for whatever part of it exists, so that
// a target that does not exist yet still compares with an existing file through a linked folder.
QString resolved(const QString &path)
{
    QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // A link whose target does not exist yet still names that target.
    if (info.isSymLink())
        return resolved(info.symLinkTarget());
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

bool sameFile(const QString &a, const QString &b)
{
    // Case-insensitive file systems name one file in several letter cases; compare the
    // canonical forms, and where both exist also the files themselves.
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return a == b;
}

// Why the name may not be written over although nothing protects it: it stands for a folder,
// or for something else that is not a plain file (a device, a pipe, a socket), which renaming the
// new file over it would destroy, as root even a device node. Empty when it is a file or nothing.
QString notPlainFile(const QString &path)
{
    const QFileInfo target(resolved(path));
    if (target.isDir())
        return OutputFile::tr("Plik wyjściowy jest folderem") + QStringLiteral(": ") + QDir::toNativeSeparators(path);
    if (target.exists() && !target.isFile())
        return OutputFile::tr(
                   "Plik wyjściowy nie jest zwykłym plikiem (urządzenie, potok lub gniazdo); nic nie zapisano")
               + QStringLiteral(": ") + QDir::toNativeSeparators(path);
    return QString();
}

} // namespace

QString OutputFile::refusal(const QString &path, const QString &databasePath, const QStringList &inputs)
{
    if (path.trimmed().isEmpty())
        return tr("Nie podano pliku wyjściowego");
    if (const QString why = notPlainFile(path); !why.isEmpty())
        return why;
    const QString target = resolved(path);
    const auto isTarget = [&](const QString &protectedFile) {
        return sameFile(target, protectedFile) || target.compare(protectedFile, Qt::CaseInsensitive) == 0;
    };
    // The files the command reads are as safe as the database: a report written over its own
    // measurement file would destroy what it reports on.
    for (const QString &input : inputs)
        if (!input.isEmpty() && isTarget(resolved(input)))
            return tr("Plik wyjściowy jest plikiem wejściowym polecenia; nic nie zapisano") + QStringLiteral(": ")
                   + QDir::toNativeSeparators(path);
    if (databasePath.isEmpty())
        return QString();
    const QString db = resolved(databasePath);
    static const char *const sideFiles[] = {"", "-journal", "-wal", "-shm"};
    for (const char *suffix : sideFiles)
        if (isTarget(db + QString::fromLatin1(suffix)))
            return tr("Plik wyjściowy jest plikiem bazy danych; nic nie zapisano") + QStringLiteral(": ")
                   + QDir::toNativeSeparators(path);
    return QString();
}

OutputFile::OutputFile(const QString &path) : m_path(path)
{
    // A new file beside the target (created exclusively, so nothing planted is opened); renamed
    // over the target's name by commit(), which replaces a link there instead of following it.
    const QFileInfo info(path);
    m_file.setFileTemplate(
        QDir(info.absolutePath()).filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".XXXXXX")));
    m_file.setAutoRemove(true);
}

bool OutputFile::open(const QString &databasePath, const QStringList &inputs)
{
    m_error = refusal(m_path, databasePath, inputs);
    if (!m_error.isEmpty())
        return false;
    if (!m_file.open()) {
        m_error = tr("Błąd zapisu pliku") + QStringLiteral(" ") + QDir::toNativeSeparators(m_path)
                  + QStringLiteral(": ") + m_file.errorString();
        return false;
    }
    return true;
}

bool OutputFile::write(const QByteArray &bytes)
{
    return m_file.write(bytes) == bytes.size();
}

bool OutputFile::commit()
{
    if (!m_error.isEmpty())
        return false;
    const auto fail = [this](const QString &why) {
        m_error = tr("Błąd zapisu pliku") + QStringLiteral(" ") + QDir::toNativeSeparators(m_path)
                  + QStringLiteral(": ") + why;
        m_file.remove();
        return false;
    };
    if (!m_file.isOpen() || m_file.error() != QFileDevice::NoError || !m_file.flush())
        return fail(m_file.errorString());
    // Readable as a file written by any other program would be; the temporary file is private.
    m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                          | QFileDevice::ReadOther);
    const QString temporary = m_file.fileName();
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    // What took the name while the file was written is not replaced either.
    if (const QString why = notPlainFile(m_path); !why.isEmpty()) {
        m_error = why;
        m_file.remove();
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(m_path).toStdString(), ec);
    if (ec)
        return fail(QString::fromStdString(ec.message()));
    m_file.setAutoRemove(false); // its name now belongs to the finished file
    return true;
}

bool OutputFile::writeAll(const QString &path, const QByteArray &bytes, const QString &databasePath, QString *error)
{
    OutputFile out(path);
    const bool ok = out.open(databasePath) && out.write(bytes) && out.commit();
    if (!ok && error)
        *error = out.error().isEmpty() ? tr("Błąd zapisu pliku") + QStringLiteral(" ") + QDir::toNativeSeparators(path)
                                       : out.error();
    return ok;
}

} // namespace app
