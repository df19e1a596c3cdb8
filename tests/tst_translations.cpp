// Every user-visible text in the sources has a finished English translation: the program
// starts in English, so an untranslated text would show up in Polish.
#include "core/app/translation.h"
#include "support/testenv.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
using Message = QPair<QString, QString>; // context, source

// Walks the catalogue once, remembering the latest context and source, and records the pair when
// its message ends. Disambiguation comments are not part of the key, so messages differing just in
// them share an entry, which is true as soon as one of them is finished. A file that cannot be
// opened gives an empty map.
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
                // A type attribute, such as "unfinished", rules the entry out whatever its text.
                // Child elements are included because a counted text keeps its translations in
                // numerusform elements, on which a plain readElementText() would raise an error.
                finished =
                    type.isEmpty() && !xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().isEmpty();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            out[{context, source}] = out.value({context, source}) || finished;
        }
    }
    // Broken XML ends the loop early. The extra entry carries the file's path and is false, so it
    // turns up in the caller's list of missing or stale texts and fails the test.
    if (xml.hasError())
        out.insert({QStringLiteral("<unreadable catalogue>"), path}, false);
    return out;
}
// The texts of a catalogue that count (numerus), with at least `forms` finished forms each.
QSet<Message> numerusTexts(const QString &path, int forms)
{
    // The same walk as readCatalogue(), but a text is judged by its number of filled-in forms and
    // the type attribute is not looked at. A file that cannot be opened gives an empty set.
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
                // The forms are added up within one message; without the reset, those of the
                // message before would count too.
                finished = 0;
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("numerusform")) {
                finished += !xml.readElementText().trimmed().isEmpty();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message") && numerus && finished >= forms) {
            // With forms at 0 the count is no hurdle, and every counted text is taken. That is how
            // a freshly extracted catalogue, whose forms are still blank, is read.
            out.insert({context, source});
        }
    }
    return out;
}
} // namespace

// The tests hold what lupdate finds in the sources against the catalogues in the translations
// folder, and the last one asks the loaded translations themselves. Problems are gathered in a
// list first, so one run names them together and does not stop at the first.
class TestTranslations : public QObject
{
    Q_OBJECT

    // What lupdate finds in the sources, as a catalogue in the folder; empty when it failed.
    static QString extractSources(const QTemporaryDir &tmp)
    {
        // The file lies in the caller's temporary folder and goes with it, so tmp must outlive the
        // reading of the result.
        const QString extracted = tmp.filePath(QStringLiteral("extracted.ts"));
        QProcess lupdate;
        lupdate.start(QStringLiteral(KELVARA_LUPDATE),
                      {QStringLiteral("-silent"), QStringLiteral("-source-language"), QStringLiteral("pl_PL"),
                       QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-I"),
                       TestEnv::sourceDir() + QStringLiteral("src"), TestEnv::sourceDir() + QStringLiteral("src"),
                       QStringLiteral("-ts"), extracted});
        // Also covers a program that could not be started: waitForFinished() then returns false.
        // Two minutes is the limit for a slow run.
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
        // With next to nothing extracted, the search for missing texts would pass without having
        // checked anything.
        QVERIFY2(inSources.size() > 10, "lupdate found no texts in the sources");

        // A text that is absent and one that is unfinished both read as false below, so both are
        // reported as untranslated.
        const QHash<Message, bool> translated =
            readCatalogue(TestEnv::sourceDir() + QStringLiteral("translations/kelvara_en.ts"));
        QStringList missing;
        for (auto it = inSources.begin(); it != inSources.end(); ++it)
            if (!translated.value(it.key()))
                missing << it.key().first + QStringLiteral(": ") + it.key().second;
        // A QHash has no fixed order; sorting keeps the report the same from run to run.
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("untranslated:\n") + missing.join(QLatin1Char('\n'))));

        // An entry no source uses any more would only mislead a translator.
        QStringList stale;
        for (auto it = translated.begin(); it != translated.end(); ++it)
            if (!inSources.contains(it.key()))
                stale << it.key().first + QStringLiteral(": ") + it.key().second;
        stale.sort();
        QVERIFY2(stale.isEmpty(),
                 qPrintable(QStringLiteral("in the catalogue but in no source (run update_translations):\n")
                            + stale.join(QLatin1Char('\n'))));
    }

    // A Polish text reads the same in English wherever it appears; where it must not, the
    // sources tell the uses apart with a disambiguation comment.
    void eachTextHasOneTranslation()
    {
        QFile f(TestEnv::sourceDir() + QStringLiteral("translations/kelvara_en.ts"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&f);
        // The context is left out of the key on purpose: the same Polish text in two windows lands
        // in one set, and two different translations make that set larger than one.
        QHash<QString, QSet<QString>> english; // source + comment -> translations
        QString source, comment;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            // The comment element is optional, so it is cleared at the start of a message;
            // otherwise the last comment read would cling to the texts after it.
            if (xml.name() == QLatin1String("message"))
                comment.clear();
            else if (xml.name() == QLatin1String("source"))
                source = xml.readElementText();
            else if (xml.name() == QLatin1String("comment"))
                comment = xml.readElementText();
            else if (xml.name() == QLatin1String("translation"))
                english[source + QLatin1Char('\x01') + comment].insert(
                    xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
        }
        // Without this, a catalogue broken halfway would pass with its second half unread.
        QVERIFY(!xml.hasError());
        QStringList twice;
        for (auto it = english.begin(); it != english.end(); ++it)
            if (it.value().size() > 1) {
                QStringList forms(it.value().begin(), it.value().end());
                forms.sort();
                // Cuts the key at the \x01 separator, so the report shows the source text without
                // its comment.
                twice << it.key().section(QLatin1Char('\x01'), 0, 0) + QStringLiteral(" -> ")
                             + forms.join(QStringLiteral(" | "));
            }
        twice.sort();
        QVERIFY2(twice.isEmpty(),
                 qPrintable(QStringLiteral("translated differently:\n") + twice.join(QLatin1Char('\n'))));
    }

    // Every text that counts ("%n") has its three Polish forms: the sources can spell only one.
    void everyCountedTextHasItsPolishForms()
    {
        QTemporaryDir tmp;
        const QString extracted = extractSources(tmp);
        QVERIFY(!extracted.isEmpty());
        // 0 takes the counted texts as found in the sources, while the Polish catalogue below must
        // have 3 forms filled in for each of them.
        const QSet<Message> counted = numerusTexts(extracted, 0);
        QVERIFY2(!counted.isEmpty(), "no counted text in the sources");
        const QSet<Message> polish =
            numerusTexts(TestEnv::sourceDir() + QStringLiteral("translations/kelvara_pl.ts"), 3);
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
        // 22 ends in 2 and takes the form of 3, while 12 takes that of 5; a rule that looked at
        // the last digit alone would get 12 wrong.
        QTest::newRow("22") << 22 << "... i 22 kolejne";
    }
    void polishCountsAgreeWithTheirNumber()
    {
        QFETCH(int, n);
        QFETCH(QString, text);
        // The check matters: without a loaded catalogue Qt puts the number into the source text
        // itself, and "... i 5 kolejnych" would come out right by chance.
        QVERIFY(Translation::select(QStringLiteral("pl"), TestEnv::binDir()));
        const QString got = QCoreApplication::translate("Importer", "... i %n kolejnych", nullptr, n);
        // English is chosen again before the comparison, because a failing QCOMPARE returns at
        // once and would leave Polish on for what runs next.
        Translation::select(QStringLiteral("en"), TestEnv::binDir());
        QCOMPARE(got, text);
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
