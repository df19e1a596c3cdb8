// Every user-visible text in the sources has a finished English translation: the program
// starts in English, so an untranslated text would show up in Polish.
#include "support/testenv.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
using Message = QPair<QString, QString>; // context, source

QHash<Message, bool> readCatalogue(const QString &path)
{
    QHash<Message, bool> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&f);
    QString context, source;
    bool finished = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("source"))
                source = xml.readElementText();
            else if (xml.name() == QLatin1String("translation")) {
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                finished = type.isEmpty()
                           && !xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().isEmpty();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            out[{context, source}] = out.value({context, source}) || finished;
        }
    }
    if (xml.hasError())
        out.insert({QStringLiteral("<unreadable catalogue>"), path}, false);
    return out;
}
} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everySourceTextIsTranslated()
    {
        QTemporaryDir tmp;
        const QString extracted = tmp.filePath(QStringLiteral("extracted.ts"));
        QProcess lupdate;
        lupdate.start(QStringLiteral(KELVARA_LUPDATE),
                      {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                       TestEnv::sourceDir() + QStringLiteral("src"), QStringLiteral("-ts"), extracted});
        QVERIFY(lupdate.waitForFinished(120000));
        QCOMPARE(lupdate.exitCode(), 0);
        const QHash<Message, bool> inSources = readCatalogue(extracted);
        QVERIFY2(inSources.size() > 10, "lupdate found no texts in the sources");

        QHash<Message, bool> translated;
        const QDir dir(TestEnv::sourceDir() + QStringLiteral("translations"));
        for (const QString &ts : dir.entryList({QStringLiteral("kelvara_en*.ts")}, QDir::Files)) {
            const auto cat = readCatalogue(dir.filePath(ts));
            for (auto it = cat.begin(); it != cat.end(); ++it)
                translated[it.key()] = translated.value(it.key()) || it.value();
        }
        QStringList missing;
        for (auto it = inSources.begin(); it != inSources.end(); ++it)
            if (!translated.value(it.key()))
                missing << it.key().first + QStringLiteral(": ") + it.key().second;
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("untranslated:\n") + missing.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
