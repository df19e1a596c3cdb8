// The user manuals keep up with the program: every command kelvara-cli offers has a section in
// both manuals, every picture a chapter shows exists and is no older than the windows it shows,
// and every command of the rendered manual can be pasted as it is printed.
#include "support/programrun.h"
#include "support/testenv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each entry is both the folder name under docs/manual and the prefix of the test row names. The
// two comparisons between languages spell out "pl" and "en" themselves, so a third entry here
// would get the command and picture checks, but its pictures and headings would be compared with
// nothing.
const QStringList Languages{QStringLiteral("pl"), QStringLiteral("en")};

// The parts are joined without a separator, so sourceDir() has to end in a slash.
QString manualFolder(const QString &language)
{
    return TestEnv::sourceDir() + QStringLiteral("docs/manual/") + language;
}

// Sorted by name and not recursive. A missing folder gives an empty list, which initTestCase()
// turns into a failure.
QStringList chapters(const QString &language)
{
    QStringList paths;
    const QDir dir(manualFolder(language));
    for (const QString &name : dir.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

// A file that cannot be opened gives an empty text, which callers see as a chapter without
// headings or pictures.
QString read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The command names in the "Commands:" part of `kelvara-cli --help`: each command's usage line is
// indented by two spaces and starts with the command's name (after the program's, if it names it).
QStringList commandsOf(const QString &help)
{
    QStringList commands;
    bool inCommands = false;
    // Exactly two spaces must come before the name, so the deeper indented descriptions do not
    // match. "  db backup FILE" gives "db", and "  kelvara-cli import [options]" gives "import"
    // because the optional group takes the program's name first.
    static const QRegularExpression usage(QStringLiteral("^  (?:kelvara-cli )?([a-z][a-z-]*)(?: |$)"));
    for (const QString &line : help.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Commands:"))) {
            inCommands = true;
            continue;
        }
        if (!inCommands)
            continue;
        // Blank lines may stand between commands; only a line that starts without a space ends the
        // part.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char(' ')))
            break; // the next part of the help
        const QRegularExpressionMatch m = usage.match(line);
        // A command with several usage lines is kept once, at its first position, so the tests
        // built from this list get one row per command and language.
        if (m.hasMatch() && !commands.contains(m.captured(1)))
            commands << m.captured(1);
    }
    return commands;
}

// The pictures a chapter shows: ![caption](path), path relative to the chapter's folder.
QStringList pictures(const QString &markdown)
{
    // The path may hold neither a space nor a closing bracket, and the leading "!" keeps ordinary
    // links out. "![Main](img/main.png)" gives "img/main.png".
    static const QRegularExpression image(QStringLiteral(R"(!\[[^\]]*\]\(([^)\s]+)\))"));
    QStringList paths;
    for (auto it = image.globalMatch(markdown); it.hasNext();)
        paths << it.next().captured(1);
    return paths;
}

// The levels of a chapter's headings in order ("#" = 1, "##" = 2 ...).
QList<int> headingLevels(const QString &markdown)
{
    // MultilineOption lets ^ match at every line start; without it only a heading at the very top
    // would be found. "# A", "## B", "## C" on three lines give 1, 2, 2.
    static const QRegularExpression heading(QStringLiteral("^(#{1,6}) "), QRegularExpression::MultilineOption);
    QList<int> levels;
    for (auto it = heading.globalMatch(markdown); it.hasNext();)
        levels << int(it.next().capturedLength(1));
    return levels;
}

// An option ("--records", "-p", "[--db") as opposed to its value or a word of the command.
bool isOption(const QString &token)
{
    const QString t = QString(token).remove(QRegularExpression(QStringLiteral("^[\\[(]+")));
    return t.startsWith(QLatin1Char('-'));
}

// The picture tool's record of a folder of pictures: picture -> (digest, source files).
struct PictureSources
{
    QString digest;
    QStringList files;
};
QHash<QString, PictureSources> readManifest(const QString &path)
{
    QHash<QString, PictureSources> out;
    for (const QString &line : read(path).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() >= 3)
            out.insert(fields.at(0), {fields.at(1), fields.mid(2)});
    }
    return out;
}

// The same digest the picture tool writes: SHA-256 over each file's path and contents.
QString digestOf(const QStringList &files)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &file : files) {
        QFile f(TestEnv::sourceDir() + file);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("missing ") + file;
        hash.addData(file.toUtf8() + '\0');
        hash.addData(f.readAll() + '\0');
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

class TestManual : public QObject
{
    Q_OBJECT
    QStringList m_commands;

private Q_SLOTS:
    void initTestCase();
    void commandListIsRead_data();
    void commandListIsRead();
    void everyCommandHasASection_data();
    void everyCommandHasASection();
    void everyPictureExists_data();
    void everyPictureExists();
    void bothLanguagesShowTheSamePictures();
    void bothLanguagesShareTheirStructure_data();
    void bothLanguagesShareTheirStructure();
    void codeLinesBreakBetweenArguments_data();
    void codeLinesBreakBetweenArguments();
    void picturesAreNoOlderThanTheirWindows_data();
    void picturesAreNoOlderThanTheirWindows();
};

// A failure here stops the whole run. That guards the tests below, where an empty command or
// chapter list would leave nothing to check.
void TestManual::initTestCase()
{
    const ProgramRun run = runProgram(QStringLiteral("kelvara-cli"), {QStringLiteral("--help")});
    QCOMPARE(run.code, 0);
    m_commands = commandsOf(run.out);
    QVERIFY2(!m_commands.isEmpty(), qPrintable(QStringLiteral("no command found in:\n") + run.out));
    for (const QString &language : Languages)
        QVERIFY2(!chapters(language).isEmpty(), qPrintable(manualFolder(language)));
}

// The reading of the help itself, on help texts of the forms the program has used.
void TestManual::commandListIsRead_data()
{
    QTest::addColumn<QString>("help");
    QTest::addColumn<QStringList>("commands");
    // Only the first word counts: "db backup FILE|compact|check" yields "db", not its subcommands.
    QTest::newRow("usage lines") << QStringLiteral("Usage: kelvara-cli COMMAND\n\nCommands:\n"
                                                   "  db backup FILE|compact|check [--db FILE]\n"
                                                   "      Backs up the database\n"
                                                   "  verify [--report FILE] FILE\n"
                                                   "      Checks a file\n")
                                 << QStringList{"db", "verify"};
    // "Exit status:" is not indented, so reading stops there and "0 success" is never looked at.
    QTest::newRow("named by the program, then more help")
        << QStringLiteral("Commands:\n  kelvara-cli import [options] FILE...\n      Imports\n"
                          "  kelvara-cli lan list|copy|names\n\nExit status:\n  0 success\n")
        << QStringList{"import", "lan"};
    // "  import" has the form of a usage line but is ignored, because no "Commands:" line came
    // before it.
    QTest::newRow("no command part") << QStringLiteral("Usage: kelvara-cli\n  import\n") << QStringList{};
}

void TestManual::commandListIsRead()
{
    QFETCH(QString, help);
    QFETCH(QStringList, commands);
    QCOMPARE(commandsOf(help), commands);
}

void TestManual::everyCommandHasASection_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("command");
    for (const QString &language : Languages)
        for (const QString &command : std::as_const(m_commands))
            QTest::newRow(qPrintable(language + QLatin1Char('/') + command)) << language << command;
}

void TestManual::everyCommandHasASection()
{
    QFETCH(QString, language);
    QFETCH(QString, command);
    // The command goes into the pattern unescaped, which works because commandsOf() captures only
    // lowercase letters and hyphens. The closing \b keeps "db" from matching a longer word such as
    // "dbx".
    const QRegularExpression heading(QStringLiteral("^#+\\s.*\\bkelvara-cli %1\\b").arg(command),
                                     QRegularExpression::MultilineOption);
    bool found = false;
    // One heading in any chapter is enough, and once it is found the remaining chapters are not
    // read.
    for (const QString &chapter : chapters(language))
        found = found || heading.match(read(chapter)).hasMatch();
    QVERIFY2(found,
             qPrintable(QStringLiteral("no heading \"kelvara-cli %1\" in the %2 manual").arg(command, language)));
}

void TestManual::everyPictureExists_data()
{
    QTest::addColumn<QString>("chapter");
    for (const QString &language : Languages)
        for (const QString &chapter : chapters(language))
            QTest::newRow(qPrintable(language + QLatin1Char('/') + QFileInfo(chapter).fileName())) << chapter;
}

void TestManual::everyPictureExists()
{
    QFETCH(QString, chapter);
    // Paths are resolved from the chapter's own folder, not from the working directory of the
    // test. A chapter without pictures passes.
    const QDir folder = QFileInfo(chapter).dir();
    for (const QString &picture : pictures(read(chapter)))
        QVERIFY2(QFileInfo(folder.filePath(picture)).isFile(), qPrintable(picture));
}

// A picture shown in one language and forgotten in the other is a chapter out of step.
void TestManual::bothLanguagesShowTheSamePictures()
{
    // Only file names are compared, over the whole manual, so each language may keep its own
    // main.png in its own folder, and a picture shown twice counts once.
    QHash<QString, QSet<QString>> shown;
    for (const QString &language : Languages)
        for (const QString &chapter : chapters(language))
            for (const QString &picture : pictures(read(chapter)))
                shown[language] << QFileInfo(picture).fileName();
    const QSet<QString> pl = shown.value(QStringLiteral("pl"));
    const QSet<QString> en = shown.value(QStringLiteral("en"));
    // Two empty sets would count as equal. Checking one is enough, since an empty pl set beside a
    // filled en set fails below.
    QVERIFY(!en.isEmpty());
    QStringList onlyPl = (pl - en).values(), onlyEn = (en - pl).values();
    // A QSet has no fixed order; sorting keeps the failure message the same from run to run.
    onlyPl.sort();
    onlyEn.sort();
    QVERIFY2(onlyPl.isEmpty() && onlyEn.isEmpty(),
             qPrintable(QStringLiteral("only in pl: %1; only in en: %2").arg(onlyPl.join(", "), onlyEn.join(", "))));
}

// The two manuals are one text in two languages: the same chapters, each with the same headings.
void TestManual::bothLanguagesShareTheirStructure_data()
{
    QTest::addColumn<QString>("name");
    // The names of both languages are merged, so a chapter present in only one of them still gets
    // a row and fails there.
    QSet<QString> names;
    for (const QString &language : Languages)
        for (const QString &chapter : chapters(language))
            names << QFileInfo(chapter).fileName();
    QStringList sorted = names.values();
    sorted.sort();
    for (const QString &name : std::as_const(sorted))
        QTest::newRow(qPrintable(name)) << name;
}

void TestManual::bothLanguagesShareTheirStructure()
{
    QFETCH(QString, name);
    const QString pl = manualFolder(QStringLiteral("pl")) + QLatin1Char('/') + name;
    const QString en = manualFolder(QStringLiteral("en")) + QLatin1Char('/') + name;
    // Existence is checked before the comparison because read() would turn a missing chapter into
    // an empty text and hide the real cause.
    QVERIFY2(QFileInfo(pl).isFile(), qPrintable(QStringLiteral("no Polish chapter ") + name));
    QVERIFY2(QFileInfo(en).isFile(), qPrintable(QStringLiteral("no English chapter ") + name));
    // Levels are compared, not wording, since the headings are translated: 1, 2, 2 against 1, 2, 3
    // fails.
    QCOMPARE(headingLevels(read(pl)), headingLevels(read(en)));
}

void TestManual::codeLinesBreakBetweenArguments_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : Languages)
        QTest::newRow(qPrintable(language)) << language;
}

// The manual as the build renders it, each code line as it is laid out on the page: a line that
// goes on in the next one ends in the shell's " \", and never between an option and its value.
// A line broken anywhere else would paste as a shorter command that runs and says nothing.
void TestManual::codeLinesBreakBetweenArguments()
{
    QFETCH(QString, language);
    QTemporaryDir out;
    QProcess render;
    render.setProgram(QStringLiteral(KELVARA_MKMANUAL));
    render.setArguments(QStringList{QStringLiteral("--code-lines"), out.filePath(QStringLiteral("manual.pdf"))}
                        + chapters(language));
    render.start();
    QVERIFY2(render.waitForFinished(60000), "the renderer did not finish within a minute");
    QCOMPARE(render.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(render.readAllStandardOutput()).split(QLatin1Char('\n'));
    int codeLines = 0;
    QStringList faults;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        codeLines += !lines[i].isEmpty();
        if (!lines[i + 1].startsWith(QLatin1String("+ ")))
            continue;
        const QString line = lines[i].mid(2);
        const QStringList next = lines[i + 1].mid(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!line.endsWith(QLatin1String(" \\"))) {
            faults << QStringLiteral("goes on without \"\\\": ") + line;
            continue;
        }
        const QStringList tokens = line.chopped(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!tokens.isEmpty() && isOption(tokens.last()) && !next.isEmpty() && !isOption(next.first()))
            faults << QStringLiteral("breaks between an option and its value: ") + line;
    }
    QVERIFY2(codeLines > 50, qPrintable(QStringLiteral("only %1 code lines read").arg(codeLines)));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestManual::picturesAreNoOlderThanTheirWindows_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : Languages)
        QTest::newRow(qPrintable(language)) << language;
}

// Each picture's record names the sources of the windows it shows and their digest when it was
// taken; a window changed since then needs its picture taken again. File times mean nothing in
// a fresh clone: the contents do.
void TestManual::picturesAreNoOlderThanTheirWindows()
{
    QFETCH(QString, language);
    const QDir folder(TestEnv::sourceDir() + QStringLiteral("docs/manual/images/") + language);
    const QHash<QString, PictureSources> manifest = readManifest(folder.filePath(QStringLiteral("sources.txt")));
    QStringList faults;
    const QStringList pictures = folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (const QString &picture : pictures) {
        const auto it = manifest.constFind(picture);
        if (it == manifest.constEnd())
            faults << picture + QStringLiteral(": not taken by the picture tool");
        else if (digestOf(it->files) != it->digest)
            faults << picture + QStringLiteral(": older than its windows (") + it->files.join(QStringLiteral(", "))
                          + QLatin1Char(')');
    }
    for (auto it = manifest.constBegin(); it != manifest.constEnd(); ++it)
        if (!pictures.contains(it.key()))
            faults << it.key() + QStringLiteral(": recorded, but the picture is missing");
    QVERIFY(!pictures.isEmpty());
    QVERIFY2(faults.isEmpty(),
             qPrintable(faults.join(QLatin1Char('\n'))
                        + QStringLiteral("\nTake them again: cmake --build build/test --target kelvara_manual_shots")));
}

QTEST_GUILESS_MAIN(TestManual)
#include "tst_manual.moc"
