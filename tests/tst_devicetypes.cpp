// Device type descriptions, channel-names files, the names loader, and the translation table;
// plus the shipped "devices.xml", "translation.txt", icons and "rect.png" agreeing with each other.
#include "core/logfile/channelnamesfile.h"
#include "core/logfile/devicetypes.h"
#include "core/logfile/namesloader.h"
#include "core/logfile/ttranslation.h"
#include "platform/removablevolumes.h"
#include "support/testenv.h"

#include <QDomDocument>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Each entry serves one case: an element without a type, a tag name other than "device", two types
// in one attribute, the same type twice, and a number that is not one. The order matters, since
// the first match is the one used.
const char kDevices[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<devices>
  <note>no type: skipped</note>
  <device type="TQ151" number="1"><channelnames><c unit="°C">Temperatura</c></channelnames></device>
  <logger type="TQ161 TQ162" number="2" />
  <device type="TQ300" number="3" />
  <device type="TQ300" number="9" />
  <device type="TQ450" number="8" namesfile="nazwy.ini"><interface><Ethernet>TCP</Ethernet></interface></device>
  <device type="TQ510" number="16" namesfile="channels.ini"><interface><Ethernet>UDP</Ethernet></interface></device>
  <device type="TQ777" number="x" />
  <device type="TQ152" number="2">
    <channelnames><c unit="°C">Temperatura</c><c>Wilgotność</c></channelnames>
  </device>
</devices>
)";

// Opening for writing truncates, so a test can replace a file of the same name. If it cannot be
// opened, QVERIFY fails the test but returns only from this helper.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Gives one comparable string, such as "1|Piec|°C,2|Hala|-" for two rows of number, name and unit.
QString rowsText(const ChannelGridRows &rows)
{
    QStringList out;
    for (const ChannelGridRow &r : rows)
        out << r.number + QLatin1Char('|') + r.name + QLatin1Char('|') + r.unit;
    return out.join(QLatin1Char(','));
}

// Stands in for the file dialog: it notes what it was asked as "folder|preselected" and returns
// the answer set beforehand. An empty answer means that the user cancelled.
class ScriptedPicker : public NamesFilePicker
{
public:
    QString answer;
    QStringList calls;
    QString pickNamesFile(const QString &folder, const QString &preselected) override
    {
        calls << folder + QLatin1Char('|') + preselected;
        return answer;
    }
};

} // namespace

class TestDeviceTypes : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        writeFile(path("devices.xml"), kDevices);
        // Both elements are left open, so the XML parser must reject this file.
        writeFile(path("broken.xml"), "<devices><device type=\"TQ151\" number=\"1\">");
    }

    void deviceTypeFromFileName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("type");
        // The folder is dropped and the first five characters of the name are taken, which gives
        // TQ450 here. The prefix must be in capitals, other names give "n/d", and a name shorter
        // than five characters comes back whole.
        QTest::newRow("type prefix") << "/data/TQ450_123_2024.csv"
                                     << "TQ450";
        QTest::newRow("other name") << "log.csv"
                                    << "n/d";
        QTest::newRow("lower case prefix") << "tq450.csv"
                                           << "n/d";
        QTest::newRow("short name") << "TQ4"
                                    << "TQ4";
    }
    void deviceTypeFromFileName()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        QCOMPARE(DeviceTypes::deviceTypeFromFileName(file), type);
    }

    void numberOfChannels_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("count");
        QTest::newRow("plain element") << "TQ151" << 1;
        QTest::newRow("first of two types in one attribute") << "TQ161" << 2;
        QTest::newRow("second of two types in one attribute") << "TQ162" << 2;
        QTest::newRow("first matching element wins") << "TQ300" << 3;
        QTest::newRow("network logger") << "TQ510" << 16;
        // -2 says that the file was read but describes no such type. It is distinct from the
        // errors tested below, which throw.
        QTest::newRow("undescribed type") << "TQ999" << -2;
        // The type is searched for inside the attribute's text: "Q45" is part of "TQ450", so its 8
        // channels are returned. The two types that share one attribute match under the same rule.
        QTest::newRow("type contained in an attribute") << "Q45" << 8;
    }
    void numberOfChannels()
    {
        QFETCH(QString, type);
        QFETCH(int, count);
        QCOMPARE(DeviceTypes::NumberOfChannels(path("devices.xml"), type), count);
    }

    void numberOfChannelsErrors()
    {
        // "n/d" is answered without reading the file, so a missing file does not matter.
        QCOMPARE(DeviceTypes::NumberOfChannels(path("missing.xml"), "n/d"), -2);
        // A missing file, a malformed one and a number that does not parse ("x" for TQ777) all
        // throw, so a caller can tell them from an unknown type.
        QVERIFY_THROWS_EXCEPTION(DeviceTypesError, DeviceTypes::NumberOfChannels(path("missing.xml"), "TQ151"));
        QVERIFY_THROWS_EXCEPTION(DeviceTypesError, DeviceTypes::NumberOfChannels(path("broken.xml"), "TQ151"));
        QVERIFY_THROWS_EXCEPTION(DeviceTypesError, DeviceTypes::NumberOfChannels(path("devices.xml"), "TQ777"));
    }

    void findDeviceNode()
    {
        const auto tq152 = DeviceTypes::FindDeviceNode(path("devices.xml"), "TQ152");
        QVERIFY(tq152);
        QVERIFY(tq152->hasChannelNames);
        QVERIFY(!tq152->hasNamesFile);
        QCOMPARE(tq152->channelNames.size(), 2);
        QCOMPARE(tq152->channelNames[0].name, QStringLiteral("Temperatura"));
        QCOMPARE(tq152->channelNames[0].unit, QStringLiteral("°C"));
        QCOMPARE(tq152->channelNames[1].name, QStringLiteral("Wilgotność"));
        // The flag tells an absent unit attribute apart from one that is present.
        QVERIFY(!tq152->channelNames[1].hasUnit);

        const auto tq450 = DeviceTypes::FindDeviceNode(path("devices.xml"), "TQ450");
        QVERIFY(tq450 && tq450->hasNamesFile && tq450->hasEthernet);
        QCOMPARE(tq450->namesFile, QStringLiteral("nazwy.ini"));
        QVERIFY(!tq450->ethernetIsUdp());
        QVERIFY(DeviceTypes::FindDeviceNode(path("devices.xml"), "TQ510")->ethernetIsUdp());
        QVERIFY(!DeviceTypes::FindDeviceNode(path("devices.xml"), "TQ151")->hasEthernet);

        // Here an unknown type, a missing file and a malformed file all give an empty result.
        // NumberOfChannels throws for the last two.
        QVERIFY(!DeviceTypes::FindDeviceNode(path("devices.xml"), "TQ999"));
        QVERIFY(!DeviceTypes::FindDeviceNode(path("missing.xml"), "TQ151"));
        QVERIFY(!DeviceTypes::FindDeviceNode(path("broken.xml"), "TQ151"));
    }

    void namesFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("netName");

        // The star becomes a degree sign, a missing unit becomes "-", and channel 3, which has no
        // section, gets the default name "Ch3". The network name comes back as the return value
        // and not in the grid.
        QTest::newRow("nazwy: Polish keys")
            << "nazwy.ini"
            << QByteArray("[Kan1]\r\nNazwa=Piec\r\nJednostka=*C\r\n[Kan2]\r\nNazwa=Hala\r\n"
                          "[Ethernet]\r\nNetBIOSName=LOGGER7\r\n")
            << 3 << "1|Piec|°C,2|Hala|-,3|Ch3|-"
            << "LOGGER7";
        // The file's name decides which keys are read. Under this name the section Chan1 means
        // nothing, so the row keeps its defaults.
        QTest::newRow("nazwy file ignores English keys")
            << "nazwy.ini" << QByteArray("[Chan1]\nName=Piec\n") << 1 << "1|Ch1|-"
            << "";
        QTest::newRow("English keys, section names without regard to case")
            << "channels.ini" << QByteArray("[chan1]\nname=Oven\nunit=*F/*C\n[Chan3]\nName=Hall\n") << 3
            << "1|Oven|°F/*C,2|Ch2|-,3|Hall|-"
            << "";
    }
    void namesFile()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(int, rows);
        QFETCH(QString, expected);
        QFETCH(QString, netName);
        QTemporaryDir volume;
        writeFile(volume.filePath(fileName), content);
        // The number of rows decides how many channels are filled; the file need not have a
        // section for each.
        ChannelGridRows grid(rows);
        QCOMPARE(ChannelNamesFile::fillRows(volume.filePath(fileName), fileName, grid), netName);
        QCOMPARE(rowsText(grid), expected);
    }

    void unitText_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first star only") << "*F/*C"
                                         << "°F/*C";
        QTest::newRow("no star") << "%RH"
                                 << "%RH";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("star inside") << "m*"
                                     << "m°";
    }
    void unitText()
    {
        QFETCH(QString, unit);
        QFETCH(QString, shown);
        QCOMPARE(ChannelNamesFile::unitText(unit), shown);
    }

    void fillFromNames()
    {
        // Recognisable values in all three columns, so that a refused call which had already
        // changed part of the grid would show.
        const ChannelGridRows before(3, ChannelGridRow{"x", "y", "z"});
        ChannelGridRows grid = before;
        const QStringList six{"A", "*C", "B", "%", "C", "Pa"};
        // The list holds a name and a unit for each row and then one more entry for the logger:
        // three rows need 2 * 3 + 1 = 7 strings. Six are refused and the grid stays as it was.
        QVERIFY(!ChannelNamesFile::fillFromNames(six, grid));
        QCOMPARE(rowsText(grid), rowsText(before));
        QVERIFY(ChannelNamesFile::fillFromNames(six + QStringList{"LOGGER"}, grid));
        QCOMPARE(rowsText(grid), QStringLiteral("1|A|°C,2|B|%,3|C|Pa"));

        // Names from a logger or a file lose their control characters.
        const QStringList dirty{
            QString::fromUtf8("H\x1b[31ma\nla"), QString::fromUtf8("*C\r"), "B", "%", "C", "Pa", "L"};
        QVERIFY(ChannelNamesFile::fillFromNames(dirty, grid));
        // The escape character and the line feed are dropped, but the printable "[31m" after the
        // escape stays, so the name reads "H[31mala".
        QCOMPARE(rowsText(grid), QStringLiteral("1|H[31mala|°C,2|B|%,3|C|Pa"));
        QTemporaryDir dir;
        // The literal is split after \x1b because "ec" are hexadecimal digits too and would be
        // taken into the escape. The bytes 0x07, 0x1b and 0x7f must all be missing from the rows
        // read back.
        writeFile(dir.filePath("names.ini"), "[Chan1]\nName=Pi\x07\x1b"
                                             "ec\n[Chan2]\nName=P2\nUnit=*C\x7f\n");
        ChannelGridRows two(2);
        ChannelNamesFile::fillRows(dir.filePath("names.ini"), "names.ini", two);
        QCOMPARE(rowsText(two), QStringLiteral("1|Piec|-,2|P2|°C"));
    }

    void namesLoaderSearchesVolumesThenAsks()
    {
        QTemporaryDir a, b, folder;
        writeFile(b.filePath("nazwy.ini"), "[Kan1]\nNazwa=Z dysku B\n[Ethernet]\nNetBIOSName=B\n");
        // The order of this list is the order of the search. At first only the second folder holds
        // the file.
        const QStringList volumes{a.path(), b.path()};
        // The loader is given a function and not a list, so the test decides which folders count
        // as volumes on any machine.
        const NamesLoader loader([&] { return volumes; });
        ScriptedPicker picker;

        ChannelGridRows grid(1);
        QCOMPARE(loader.load("nazwy.ini", folder.path(), grid, &picker), QStringLiteral("B"));
        QCOMPARE(grid[0].name, QStringLiteral("Z dysku B"));
        // A file found on a volume must be used without asking.
        QVERIFY(picker.calls.isEmpty());

        // The first volume holding the file wins.
        writeFile(a.filePath("nazwy.ini"), "[Kan1]\nNazwa=Z dysku A\n");
        // The file on A has no Ethernet section, so the empty result shows that nothing was taken
        // over from the file on B.
        QCOMPARE(loader.load("nazwy.ini", QString(), grid, &picker), QString());
        QCOMPARE(grid[0].name, QStringLiteral("Z dysku A"));

        // On no volume: the dialog, pre-selecting the file when the folder holds it.
        writeFile(folder.filePath("channels.ini"), "[Chan1]\nName=Picked\n");
        picker.answer = folder.filePath("channels.ini");
        QCOMPARE(loader.load("channels.ini", folder.path(), grid, &picker), QString());
        QCOMPARE(grid[0].name, QStringLiteral("Picked"));
        // The folder contains channels.ini, so its name is passed as the preselected one. For
        // other.ini below, which the folder lacks, that part is empty.
        QCOMPARE(picker.calls, QStringList{folder.path() + "|channels.ini"});

        picker.calls.clear();
        picker.answer.clear(); // cancelled: the grid keeps what it had
        grid[0].name = QStringLiteral("kept");
        QCOMPARE(loader.load("other.ini", folder.path(), grid, &picker), QString());
        QCOMPARE(grid[0].name, QStringLiteral("kept"));
        QCOMPARE(picker.calls, QStringList{folder.path() + "|"});

        // Without a folder there is no dialog.
        picker.calls.clear();
        loader.load("other.ini", QString(), grid, &picker);
        QVERIFY(picker.calls.isEmpty());
    }

    // Whatever this machine has plugged in, the list names mounted folders, each once, in a stable order.
    void removableVolumesAreMountedFolders()
    {
        const QStringList roots = RemovableVolumes::roots();
        for (const QString &root : roots)
            QVERIFY2(QFileInfo(root).isDir(), qPrintable(root));
        QStringList unique = roots;
        unique.removeDuplicates();
        QCOMPARE(roots, unique);
        // Asked twice, the list must come back in the same order; this holds as long as no volume
        // is plugged in or removed between the two calls.
        QCOMPARE(RemovableVolumes::roots(), roots);
    }

    void translation_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("translated");
        // Six lines give four pairs. "Kanał 1" appears twice and is translated by its first line.
        // In the last line the quotes keep the separator inside the source, so "Piec;x" is one
        // field. A line may end with or without a carriage return.
        const QByteArray file = "Kanał 1;Channel 1\r\nKanał 2;Channel 2;extra\r\n;empty source\r\n"
                                "Kanał 1;Second pair\r\n\"Piec; hala\";Oven; hall\r\n\"Piec;x\";Furnace\n";
        QTest::newRow("pair") << file << "Kanał 1"
                              << "Channel 1";
        QTest::newRow("case matters") << file << "kanał 1"
                                      << "kanał 1";
        QTest::newRow("three fields ignored") << file << "Kanał 2"
                                              << "Kanał 2";
        // An empty source is a valid entry, so even an empty text can have a translation.
        QTest::newRow("empty source") << file << ""
                                      << "empty source";
        QTest::newRow("quoted source with separator") << file << "Piec;x"
                                                      << "Furnace";
        QTest::newRow("unknown text") << file << "Wilgotność"
                                      << "Wilgotność";
    }
    void translation()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, text);
        QFETCH(QString, translated);
        writeFile(path("translation.txt"), content);
        const TTranslation t(path("translation.txt"), "en");
        QCOMPARE(t.idLang, 1);
        // The same content is used for each row, so the count is checked against all six lines
        // whichever text is looked up.
        QCOMPARE(t.size, 4);
        QCOMPARE(t.Translate(text), translated);
    }

    void translationLanguagesAndFailures()
    {
        // For "pl" the result is 0 even without a file, while a language that is not known gives
        // -1.
        QCOMPARE(TTranslation(path("missing.txt"), "pl").idLang, 0);
        QCOMPARE(TTranslation(path("missing.txt"), "de").idLang, -1);
        const TTranslation missing(path("missing.txt"), "en");
        QCOMPARE(missing.size, 0);
        // A missing file counts as having no translations: the table is empty and nothing is
        // reported.
        QVERIFY(missing.failureMessage.isEmpty());
        // A path that exists but cannot be read as a file.
        QDir(m_dir.path()).mkdir("folder.txt");
        const TTranslation unreadable(path("folder.txt"), "en");
        QCOMPARE(unreadable.idLang, -1);
        // Unlike a missing file, this one switches the language to -1 and leaves a message that
        // ends with the path.
        QVERIFY(unreadable.failureMessage.endsWith(path("folder.txt")));
    }

    // The shipped catalogue of logger types, its translations and its pictures fit together.
    void shippedData()
    {
        const QString dataDir = TestEnv::sourceDir() + "data/";
        QFile xml(dataDir + "devices.xml");
        QVERIFY(xml.open(QIODevice::ReadOnly));
        QDomDocument doc;
        QVERIFY(doc.setContent(&xml));
        const TTranslation translation(dataDir + "devicecfg/translation.txt", "en");

        QStringList types;
        // Collected over the whole catalogue and checked after the loop: each of these four kinds
        // of device has to occur at least once.
        bool twoTypes = false, perFileTcp = false, bulkUdp = false, fourChannels = false;
        for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            // One element may describe several types separated by spaces; skipping empty parts
            // allows for extra spaces.
            const QStringList listed = e.attribute("type").split(' ', Qt::SkipEmptyParts);
            twoTypes |= listed.size() == 2;
            for (const QString &t : listed) {
                // Five characters, the same length that deviceTypeFromFileName takes from the name
                // of a log file, so each listed type can be recognised there.
                QVERIFY2(t.startsWith("TQ") && t.size() == 5, qPrintable(t));
                QVERIFY2(QFile::exists(dataDir + "icons/" + t + ".png"), qPrintable(t));
                types << t;
            }
            // Looking up the first listed type is enough, because all types of an element share
            // its description.
            const auto d = DeviceTypes::FindDeviceNode(xml.fileName(), listed.first());
            QVERIFY(d);
            int count = 0;
            QVERIFY(d->channelCount(count));
            // The count of the node and the count that NumberOfChannels reads from the same file
            // must agree.
            QCOMPARE(DeviceTypes::NumberOfChannels(xml.fileName(), listed.first()), count);
            fourChannels |= count == 4;
            // A device takes its names either from a file, and then it needs a network interface,
            // or from the catalogue, and then there must be exactly one name for each channel.
            if (d->hasNamesFile) {
                QVERIFY(d->hasEthernet);
                // Files named after "nazwy" are paired with TCP and other names files with UDP;
                // the catalogue needs an example of both.
                perFileTcp |= d->namesFile.contains("nazwy") && d->ethernet == "TCP";
                bulkUdp |= !d->namesFile.contains("nazwy") && d->ethernet == "UDP";
            } else {
                QCOMPARE(d->channelNames.size(), count);
                for (const DeviceChannelName &c : d->channelNames) {
                    QVERIFY(c.hasUnit);
                    // Translate returns an unknown text unchanged, so a different result proves
                    // that the table has an entry. A translation spelled like its source would
                    // fail here.
                    QVERIFY2(translation.Translate(c.name) != c.name, qPrintable(c.name));
                }
            }
        }
        QVERIFY(types.size() >= 6);
        // removeDuplicates returns how many entries it removed, so 0 means that no type is
        // described twice.
        QCOMPARE(types.removeDuplicates(), 0);
        QVERIFY(twoTypes && perFileTcp && bulkUdp && fourChannels);

        QVERIFY(!QImage(dataDir + "icons/device.png").isNull());
        const QImage rect(dataDir + "rect.png");
        QVERIFY(rect.width() > 18 && rect.height() > 20); // the colour square (4,2)-(18,20) lies inside
    }
};

QTEST_MAIN(TestDeviceTypes)
#include "tst_devicetypes.moc"
