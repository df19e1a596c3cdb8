// Every user-visible text in the sources has a finished English translation: the program
// starts in English, so an untranslated text would show up in Polish.
#include "core/app/translation.h"
#include "support/testenv.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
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
// The texts of a catalogue that count (numerus), with at least `forms` finished forms each.
QSet<Message> numerusTexts(const QString &path, int forms)
{
    QSet<Message> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&f);
    QString context, source;
    bool numerus = false;
    int finished = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")) {
                numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
                finished = 0;
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("numerusform")) {
                finished += !xml.readElementText().trimmed().isEmpty();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message") && numerus && finished >= forms) {
            out.insert({context, source});
        }
    }
    return out;
}
} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

    // What lupdate finds in the sources, as a catalogue in the folder; empty when it failed.
    static QString extractSources(const QTemporaryDir &tmp)
    {
        const QString extracted = tmp.filePath(QStringLiteral("extracted.ts"));
        QProcess lupdate;
        lupdate.start(QStringLiteral(KELVARA_LUPDATE),
                      {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                       TestEnv::sourceDir() + QStringLiteral("src"), QStringLiteral("-ts"), extracted});
        if (!lupdate.waitForFinished(120000) || lupdate.exitCode() != 0)
            return QString();
        return extracted;
    }

private Q_SLOTS:
    void everySourceTextIsTranslated()
    {
        QTemporaryDir tmp;
        const QString extracted = extractSources(tmp);
        QVERIFY(!extracted.isEmpty());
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

    // Every text that counts ("%n") has its three Polish forms: the sources can spell only one.
    void everyCountedTextHasItsPolishForms()
    {
        QTemporaryDir tmp;
        const QString extracted = extractSources(tmp);
        QVERIFY(!extracted.isEmpty());
        const QSet<Message> counted = numerusTexts(extracted, 0);
        QVERIFY2(!counted.isEmpty(), "no counted text in the sources");
        const QSet<Message> polish = numerusTexts(TestEnv::sourceDir() + QStringLiteral("translations/kelvara_pl.ts"), 3);
        QStringList missing;
        for (const Message &m : counted)
            if (!polish.contains(m))
                missing << m.first + QStringLiteral(": ") + m.second;
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("without their Polish forms:\n") + missing.join('\n')));
    }

    // Polish counts agree with their number: 1, then 2-4 (not 12-14), then the rest.
    void polishCountsAgreeWithTheirNumber_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "... i 1 kolejny";
        QTest::newRow("3") << 3 << "... i 3 kolejne";
        QTest::newRow("5") << 5 << "... i 5 kolejnych";
        QTest::newRow("12") << 12 << "... i 12 kolejnych";
        QTest::newRow("22") << 22 << "... i 22 kolejne";
    }
    void polishCountsAgreeWithTheirNumber()
    {
        QFETCH(int, n);
        QFETCH(QString, text);
        QVERIFY(Translation::select(QStringLiteral("pl"), TestEnv::binDir()));
        const QString got = QCoreApplication::translate("Msg", "... i %n kolejnych", nullptr, n);
        Translation::select(QStringLiteral("en"), TestEnv::binDir());
        QCOMPARE(got, text);
    }

    // The update keeps each text in one catalogue: a catalogue loses only its entries that no
    // source uses, a text without any entry is added once to the catalogue for new texts, and
    // the entries kept stay as they were written.
    void updateKeepsEachTextInOneCatalogue()
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        QVERIFY2(!python.isEmpty(), "python3 is missing (scripts/setup.sh installs it)");
        QTemporaryDir tmp;
        const auto write = [&](const QString &name, const QByteArray &text) {
            QFile f(tmp.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        const auto read = [&](const QString &name) {
            QFile f(tmp.filePath(name));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
        };
        const QByteArray head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"en_US\">\n";
        const auto entry = [](const QByteArray &source, const QByteArray &translation) {
            return "    <message>\n        <source>" + source + "</source>\n        <translation>" + translation
                   + "</translation>\n    </message>\n";
        };
        const auto unfinished = [](const QByteArray &source) {
            return "    <message>\n        <source>" + source
                   + "</source>\n        <translation type=\"unfinished\"></translation>\n    </message>\n";
        };
        // What lupdate lists from the sources: two known texts and two new ones.
        write(QStringLiteral("sources.ts"), head + "<context>\n    <name>Okno</name>\n" + unfinished("Jeden")
                                                + unfinished("Dwa") + unfinished("Trzy &amp; pół")
                                                + "</context>\n<context>\n    <name>Msg</name>\n"
                                                + unfinished("Cztery") + "</context>\n</TS>\n");
        write(QStringLiteral("kelvara_en_area.ts"), head + "<context>\n    <name>Okno</name>\n" + entry("Jeden", "One")
                                                        + entry("Stary", "Old") + "</context>\n<context>\n    "
                                                        "<name>Dawne</name>\n" + entry("Nic", "Nothing")
                                                        + "</context>\n</TS>");
        const QByteArray general = head + "<context>\n    <name>Okno</name>\n" + entry("Dwa", "Two's") + "</context>\n</TS>";
        write(QStringLiteral("kelvara_en.ts"), general);

        const QStringList args{TestEnv::sourceDir() + QStringLiteral("tools/ts-update.py"), tmp.filePath("sources.ts"),
                               tmp.path(), QStringLiteral("kelvara_en.ts")};
        QProcess update;
        update.start(python, args);
        QVERIFY(update.waitForFinished(60000));
        QCOMPARE(update.exitCode(), 0);
        QCOMPARE(read(QStringLiteral("kelvara_en_area.ts")),
                 head + "<context>\n    <name>Okno</name>\n" + entry("Jeden", "One") + "</context>\n</TS>");
        QCOMPARE(read(QStringLiteral("kelvara_en.ts")),
                 head + "<context>\n    <name>Okno</name>\n" + entry("Dwa", "Two's") + unfinished("Trzy &amp; pół")
                     + "</context>\n<context>\n    <name>Msg</name>\n" + unfinished("Cztery") + "</context>\n</TS>");

        // A second run finds every text at home and writes nothing.
        const QByteArray area = read(QStringLiteral("kelvara_en_area.ts")), updated = read(QStringLiteral("kelvara_en.ts"));
        update.start(python, args);
        QVERIFY(update.waitForFinished(60000));
        QCOMPARE(update.exitCode(), 0);
        QCOMPARE(read(QStringLiteral("kelvara_en_area.ts")), area);
        QCOMPARE(read(QStringLiteral("kelvara_en.ts")), updated);
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
