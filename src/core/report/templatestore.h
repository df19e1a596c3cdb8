#pragma once
#include <QString>
#include <QStringList>

#include <stdexcept>

class TemplateWriteError : public std::runtime_error
{
public:
    explicit TemplateWriteError(const QString &path) : std::runtime_error(("cannot write " + path).toStdString()) {}
};

// The header or the footer templates: text files "<name>.txt" in one folder, and the list of
// names the page's drop-down shows (a name saved again with "Zapisz jako" is listed twice, as
// the list has always behaved).
class TemplateStore
{
public:
    explicit TemplateStore(const QString &folder) : m_folder(folder) {}

    // Start-up: creates the folder and the default template when it holds no file, then lists
    // every file's name without its last four characters, sorted by file name.
    void startUp(const QString &defaultText, const QString &defaultFile);

    QString folder() const { return m_folder; }
    const QStringList &names() const { return m_names; }
    // The stored index when it selects an entry, else the first entry (-1 when the list is empty).
    int validIndex(int stored) const;
    QString fileOf(const QString &name) const { return m_folder + name + QStringLiteral(".txt"); }

    // The template's lines; exists = false (and no lines) when the file is missing or unreadable.
    QStringList load(const QString &name, bool *exists = nullptr) const;
    // Writes the lines with CR LF line ends; throws TemplateWriteError.
    void save(const QString &name, const QStringList &lines) const;
    // Writes the lines under a new name and appends the name to the list; returns its index.
    int saveAs(const QString &name, const QStringList &lines);
    // Deletes the file when it exists and removes the name from the list; false when it was not listed.
    bool remove(const QString &name);

    // The name dialog's filter: drops the characters a file name cannot hold.
    static QString filterName(const QString &typed);
    static bool isRejected(QChar c);

private:
    QString m_folder;
    QStringList m_names;
};
