#pragma once
#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The translation table of the default channel names ("translation.txt" of the device
// configuration folder): every line that splits strictly at ";" into exactly two fields is a
// pair, the Polish text first, its English translation second; other lines are ignored.
class TTranslation
{
    Q_DECLARE_TR_FUNCTIONS(TTranslation)

public:
    QStringList rline;                  // work list for splitting a line
    QStringList lines;                  // the file's lines
    QList<QPair<QString, QString>> tab; // the pairs, source first, in file order
    int size = 0;                       // number of pairs
    int idLang = -1;                    // 0 "pl", 1 "en", -1 any other or after a failure

    TTranslation() = default;
    TTranslation(const QString &path, const QString &language) { Create(path, language); }

    // Reads the table. A missing file gives an empty table quietly; a file that cannot be read
    // sets idLang to -1 and leaves the message to show in failureMessage.
    void Create(const QString &path, const QString &language);
    // The translation of the first pair whose source equals text exactly (case matters), or text.
    QString Translate(const QString &text) const;

    QString failureMessage;
};
