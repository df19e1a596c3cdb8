#include "core/logfile/fileverifier.h"

#include "core/app/msg.h"
#include "core/app/textcodec.h"
#include "core/logfile/linesplitter.h"
#include "core/logfile/recordchecksum.h"
#include "core/logfile/tmeasrec.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QSaveFile>

namespace FileVerifier {

VerificationResult verify(const QString &path)
{
    VerificationResult r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    r.readable = true;
    const QStringList lines = TextCodec::decodeLines(f.readAll());
    tmeasrec rec;
    rec.setValueCount(16);
    RecordFields fields;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        LineSplitter::splitPlain(line, fields);
        rec.ReadFromLst(fields);
        if (!rec.Error.isEmpty()) {
            ++r.formatErrors;
            r.problems << Msg::tr("Wiersz") + QLatin1Char(':') + QString::number(i) + QStringLiteral(" - ")
                              + Msg::tr("Nieprawidłowy format") + QStringLiteral(" (") + rec.Error + QLatin1Char(')');
        } else if (CRCCheck(fields, rec) == 1) {
            ++r.checksumErrors;
            r.problems << Msg::tr("Wiersz") + QLatin1Char(':') + QString::number(i) + QStringLiteral(" (")
                              + Msg::tr("Zdarzenie nr") + QLatin1Char(':') + QString::number(rec.nr)
                              + QStringLiteral(") - ") + Msg::tr("Niepoprawna suma kontrolna");
        }
    }
    return r;
}

QStringList reportHeader(const QString &fileName)
{
    return {Msg::tr("Raport sprawdzenia pliku") + QStringLiteral(": ") + fileName,
            Msg::tr("Wygenerowano") + QStringLiteral(": ")
                + QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat),
            QString()};
}

QString errorMessage(const VerificationResult &r)
{
    const QString nl(QLatin1Char('\n'));
    return Msg::tr("Znaleziono błędy:") + nl + Msg::tr("Wierszy o błędnym formacie") + QStringLiteral(": ")
           + QString::number(r.formatErrors) + nl + Msg::tr("Wierszy z niepoprawną sumą kontrolną") + QStringLiteral(": ")
           + QString::number(r.checksumErrors);
}

bool writeReport(const QString &path, const QStringList &lines)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray out;
    for (const QString &l : lines)
        out += l.toUtf8() + "\r\n";
    return f.write(out) == out.size() && f.commit();
}

} // namespace FileVerifier
