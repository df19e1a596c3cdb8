/*
 * Checks the device tree widget against small SQLite databases, a new one for each test case, and
 * a program folder of generated images that initTestCase builds once for all tests. A test hands
 * both to the tree through setUp, fills it with LoadTree and then changes check states as a user
 * would. The outcome is compared as two strings of digits: ticks() reads the nodes on screen from
 * the root down, flags() reads the report column of the channels in row order. The two can differ,
 * because the database also holds a channel whose device is unknown and which therefore has no
 * node.
 */
#include "core/db/database.h"
#include "core/db/sqlconnection.h"
#include "support/recordingmessages.h"
#include "support/testenv.h"
#include "ui/devicetree.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// A program folder of its own: a 22 x 22 "rect.png" and three icons of distinct colours.
class TestDeviceTree : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Ends with a slash, since the tests append file names to it directly.
    QString m_program;
    // Numbers both database files and program folders, so none of these names is used twice in the
    // shared temporary folder.
    int m_n = 0;

    static void writeImage(const QString &path, QColor colour, QSize size = QSize(16, 16))
    {
        QImage img(size, QImage::Format_ARGB32);
        img.fill(colour);
        // A failed save marks the test as failed but returns from this helper alone; the caller
        // goes on.
        QVERIFY(img.save(path));
    }
    // A database: devices A (ID 10, "TQ450", three channels) and B (ID 20, type "TQ999", one
    // channel), and one channel whose device is not in the database.
    std::unique_ptr<Database> makeDatabase(const QString &reports = QStringLiteral("00000"))
    {
        auto db = std::make_unique<Database>();
        // Each call opens a new file, so changes made by one test cannot reach another. Callers
        // must check for the null pointer that a failed opening gives.
        if (!db->OpenBase(m_dir.filePath(QString("db%1.sqlite").arg(++m_n))))
            return nullptr;
        // The rows get rowids 1 to 5 in this order, which the flag strings rely on. The colours
        // are full green (65280 = 256 * 255), red (255) and blue (16711680 = 65536 * 255), then a
        // grey.
        db->exec("INSERT INTO devices VALUES (10, 'tq450', 'Piec'), (20, 'TQ999', 'Szafa');"
                 "INSERT INTO channels (devid, channel, name, munit, color) VALUES"
                 "(10, 1, 'Temperatura', '°C', 65280), (10, 2, 'Wilgotność', '', 255),"
                 "(10, 3, 'Ciśnienie', NULL, 16711680), (20, 1, 'T', '°C', 8421504), (99, 1, 'Sierota', '', 255)");
        // The character at position i goes to rowid i + 1: "01010" flags rows 2 and 4, that is A2
        // and B1. The default string writes 0 to all five.
        for (int i = 0; i < reports.size(); ++i)
            db->exec(QString("UPDATE channels SET report=%1 WHERE rowid=%2").arg(reports[i]).arg(i + 1));
        return db;
    }
    static QString flags(Database &db)
    {
        // The inner query puts the rows in rowid order before they are joined. A deleted row
        // leaves no gap, so the string just gets shorter.
        return db.queryValue("SELECT group_concat(report, '') FROM (SELECT report FROM channels ORDER BY rowid)")
            .toString();
    }
    // Ticks of root, A, A1, A2, A3, B, B1 as 0/1.
    static QString ticks(DeviceTree &tree)
    {
        QString s;
        // A std::function, because the lambda has to call itself. It writes a node before its
        // children, which gives the order named above. A partly ticked box counts as 0.
        std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *it) {
            s += it->checkState(0) == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
            for (int i = 0; i < it->childCount(); ++i)
                walk(it->child(i));
        };
        walk(tree.rootNode());
        return s;
    }
    // Turns a short name into a node: "A2" is child 0 of the root and then its child 1. Names that
    // are not "root" and do not begin with A lead to the second device, so this fits only a tree
    // holding just A and B.
    static QTreeWidgetItem *node(DeviceTree &tree, const QString &name)
    {
        QTreeWidgetItem *root = tree.rootNode();
        if (name == QLatin1String("root"))
            return root;
        QTreeWidgetItem *dev = root->child(name[0] == QLatin1Char('A') ? 0 : 1);
        return name.size() == 1 ? dev : dev->child(name.mid(1).toInt() - 1);
    }
    // Must come before LoadTree, which needs both the database and the images of the program
    // folder.
    void setUp(DeviceTree &tree, Database *db)
    {
        tree.setDatabase(db);
        tree.setProgramFolder(m_program);
    }

private Q_SLOTS:
    void initTestCase();
    void fillsNodes();
    void ticksPropagateAndStore_data();
    void ticksPropagateAndStore();
    void spaceKeyTicks();
    void databaseErrorShowsAndRereads();
    void failuresLeaveRootOnly_data();
    void failuresLeaveRootOnly();
    void contextMenu();
    void shippedImagesFit();
};

void TestDeviceTree::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_program = m_dir.filePath("prog") + QLatin1Char('/');
    QVERIFY(QDir().mkpath(m_program + "icons"));
    writeImage(m_program + "rect.png", Qt::white, QSize(22, 22));
    writeImage(m_program + "icons/device.png", Qt::blue);
    // The database spells this type "tq450", so finding this icon proves that case is ignored.
    // TQ999 gets no image, which makes its device fall back to device.png.
    writeImage(m_program + "icons/TQ450.png", Qt::yellow);
    writeImage(m_program + "icons/TQ600.png", Qt::cyan);
}

void TestDeviceTree::fillsNodes()
{
    auto db = makeDatabase("11010");
    QVERIFY(db);
    // Device 5 shares its name with device 20, so their order has to come from the type, TQ600
    // before TQ999. Device 30 has no channel and must not appear. The new channel gets rowid 6 and
    // no report flag.
    db->exec("INSERT INTO devices VALUES (5, 'TQ600', 'Szafa'), (30, 'TQ999', 'Bez kanałów');"
             "INSERT INTO channels (devid, channel, name, munit) VALUES (5, 1, 'X', 'V')");
    DeviceTree tree;
    setUp(tree, db.get());
    QVERIFY(tree.LoadTree());

    QTreeWidgetItem *root = tree.rootNode();
    QCOMPARE(tree.topLevelItemCount(), 1);
    QCOMPARE(root->text(0), QString("Lista urządzeń"));
    QVERIFY(root->icon(0).isNull());
    // Same name: by type, then by number; no device without channels.
    QStringList devices;
    for (int i = 0; i < root->childCount(); ++i)
        devices << root->child(i)->text(0);
    QCOMPARE(devices, (QStringList{"Piec tq450 ID=10", "Szafa TQ600 ID=5", "Szafa TQ999 ID=20"}));
    QTreeWidgetItem *a = root->child(0);
    QStringList channels;
    for (int i = 0; i < a->childCount(); ++i)
        channels << a->child(i)->text(0);
    // An empty unit (channel 2) and a NULL unit (channel 3) both leave out the brackets.
    QCOMPARE(channels, (QStringList{"1. Temperatura [°C]", "2. Wilgotność", "3. Ciśnienie"}));
    // The node carries the rowid of its channel, which is 3 here because the channel was the third
    // one inserted.
    QCOMPARE(a->child(2)->data(0, DeviceTree::RowidRole).toLongLong(), 3);
    QCOMPARE(DeviceTree::deviceIdOf(a->child(2)), std::optional<qint64>(10));
    QVERIFY(a->isExpanded() && root->isExpanded());

    // Exactly the flagged channels are ticked; A is not (one channel is clear), B is (its only
    // channel is).
    QCOMPARE(ticks(tree), QString("0"
                                  "0110"
                                  "00"
                                  "11"));

    // Icons: the type's icon without regard to case, else the generic one.
    auto centre = [](const QTreeWidgetItem *it) {
        const QIcon icon = it->icon(0);
        // Asks for the icon in a size it really has, so the sampled centre pixel does not depend
        // on scaling.
        const QSize sz = icon.availableSizes().value(0, QSize(16, 16));
        const QImage img = icon.pixmap(sz).toImage();
        return QColor(img.pixel(img.width() / 2, img.height() / 2));
    };
    QCOMPARE(centre(a), QColor(Qt::yellow));
    QCOMPARE(centre(root->child(1)), QColor(Qt::cyan));
    QCOMPARE(centre(root->child(2)), QColor(Qt::blue));

    // Channel squares: the template with the colour (red + 256 green + 65536 blue) inside
    // (4, 2)-(18, 20), outlined, and the template untouched around it.
    const QImage sq = a->child(0)->icon(0).pixmap(QSize(22, 22)).toImage();
    QCOMPARE(sq.size(), QSize(22, 22));
    QCOMPARE(QColor(sq.pixel(10, 10)), QColor(0, 255, 0));
    // These two pixels are opposite corners of the outline. The right and bottom bounds are
    // exclusive: column 17 and row 19 are still black, while column 18 and row 20 already show the
    // white template.
    QCOMPARE(QColor(sq.pixel(4, 2)), QColor(Qt::black));
    QCOMPARE(QColor(sq.pixel(17, 19)), QColor(Qt::black));
    QCOMPARE(QColor(sq.pixel(18, 10)), QColor(Qt::white));
    QCOMPARE(QColor(sq.pixel(10, 20)), QColor(Qt::white));
    QCOMPARE(QColor(sq.pixel(3, 10)), QColor(Qt::white));
    // 16711680 is 65536 * 255, so the blue part is full and the others are zero. Together with the
    // green square this shows that the bytes are not read in reverse, which would give red here.
    QCOMPARE(QColor(a->child(2)->icon(0).pixmap(QSize(22, 22)).toImage().pixel(10, 10)), QColor(0, 0, 255));

    // Read-only texts, checkable nodes.
    QVERIFY(!(a->flags() & Qt::ItemIsEditable));
    QVERIFY(a->flags() & Qt::ItemIsUserCheckable);
    QCOMPARE(tree.selectionBehavior(), QAbstractItemView::SelectRows);

    // Filling again gives the same tree, not a second copy.
    QVERIFY(tree.LoadTree());
    QCOMPARE(tree.rootNode()->childCount(), 3);
}

void TestDeviceTree::ticksPropagateAndStore_data()
{
    QTest::addColumn<QString>("initial");    // report flags of channels A1 A2 A3 B1 and the orphan
    QTest::addColumn<QStringList>("clicks"); // nodes whose tick the user toggles, in order
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("tree"); // root, A, A1..A3, B, B1

    // The fifth flag belongs to the channel without a node, so the root must write to the whole
    // table and not just to the nodes below it.
    QTest::newRow("root ticks every channel, shown or not") << "00000" << QStringList{"root"} << "11111"
                                                            << "1111111";
    QTest::newRow("root clears every channel") << "11111" << QStringList{"root"} << "00000"
                                               << "0000000";
    // Rows 1 to 3 are set and B1 stays clear, so the root stays clear too: root 0, A 1, its
    // channels 111, B and B1 00.
    QTest::newRow("device ticks its own channels") << "00000" << QStringList{"A"} << "11100"
                                                   << "0111100";
    QTest::newRow("device clears its own channels") << "11111" << QStringList{"A"} << "00011"
                                                    << "0000011";
    QTest::newRow("one channel") << "00000" << QStringList{"A2"} << "01000"
                                 << "0001000";
    QTest::newRow("last channel ticks device") << "11000" << QStringList{"A3"} << "11100"
                                               << "0111100";
    // The root becomes ticked although the fifth flag is still 0, because its state follows from
    // the nodes shown.
    QTest::newRow("all channels tick root") << "11100" << QStringList{"B1"} << "11110"
                                            << "1111111";
    // Clearing A2 clears A and the root above it. A1, A3 and the whole of B keep their ticks,
    // which gives 0, 0, 101, 11.
    QTest::newRow("clearing a channel clears upwards") << "11110" << QStringList{"A2"} << "10110"
                                                       << "0010111";
    // The second click must leave the result of the first alone: row 4 comes from B, row 1 from
    // A1.
    QTest::newRow("device then channel") << "00000" << QStringList{"B", "A1"} << "10010"
                                         << "0010011";
}

void TestDeviceTree::ticksPropagateAndStore()
{
    QFETCH(QString, initial);
    QFETCH(QStringList, clicks);
    QFETCH(QString, flags);
    QFETCH(QString, tree);
    auto db = makeDatabase(initial);
    QVERIFY(db);
    DeviceTree t;
    RecordingMessages msgs;
    // Takes the messages the tree would show, so the test can assert that there were none.
    t.setMessages(&msgs);
    setUp(t, db.get());
    QVERIFY(t.LoadTree());
    for (const QString &c : clicks) {
        QTreeWidgetItem *n = node(t, c);
        // Sets the opposite of the present state, which emits the same item change as a click on
        // the box. The nodes are looked up anew for each click.
        n->setCheckState(0, n->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    QCOMPARE(ticks(t), tree);
    // Needs this->, because the fetched variable of the same name hides the member function.
    QCOMPARE(this->flags(*db), flags);
    QVERIFY(msgs.shown.isEmpty());
    // What is on screen is what a new filling shows.
    QVERIFY(t.LoadTree());
    QCOMPARE(ticks(t), tree);
}

void TestDeviceTree::spaceKeyTicks()
{
    auto db = makeDatabase();
    QVERIFY(db);
    DeviceTree t;
    setUp(t, db.get());
    QVERIFY(t.LoadTree());
    t.show();
    // A key press needs a visible window, and it acts on the current item, so both are arranged
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    t.setCurrentItem(node(t, "B"));
    QTest::keyClick(&t, Qt::Key_Space);
    // B and its only channel are ticked by one key press. A has no ticks, so the root stays clear.
    QCOMPARE(ticks(t), QString("0000011"));
    QCOMPARE(flags(*db), QString("00010"));
}

void TestDeviceTree::databaseErrorShowsAndRereads()
{
    auto db = makeDatabase("10000");
    QVERIFY(db);
    DeviceTree t;
    RecordingMessages msgs;
    t.setMessages(&msgs);
    setUp(t, db.get());
    QVERIFY(t.LoadTree());
    // A channel deleted behind the tree's back is passed over when its device is ticked.
    db->exec("DELETE FROM channels WHERE rowid=2");
    // The tree still has a node for the deleted row 2. Ticking A writes rows 1 and 3, and the
    // missing row must not count as an error.
    node(t, "A")->setCheckState(0, Qt::Checked);
    QCOMPARE(flags(*db), QString("1100")); // rows 1, 3, 4, 5
    QVERIFY(msgs.shown.isEmpty());

    // The trigger makes each later update of a channel fail with this text but leaves reading
    // possible, so the tree can still be filled again.
    db->exec("CREATE TRIGGER nope BEFORE UPDATE ON channels BEGIN SELECT RAISE(ABORT, 'zablokowane'); END");
    // Created before the tick, so that a reload done during the call is counted as well.
    QSignalSpy loaded(&t, &DeviceTree::treeLoaded);
    node(t, "B1")->setCheckState(0, Qt::Checked);
    // The recorded entry joins the title and the text with a bar. It is compared without waiting,
    // so the message has to appear while the check state is being set.
    QCOMPARE(msgs.shown, QStringList{"Błąd|zablokowane"});
    // wait() sees only signals that arrive after it starts. The count covers a reload that was
    // already over by then.
    QVERIFY(loaded.wait(2000) || loaded.count() > 0);
    // Screen and database agree again: B1 is clear, A with its two remaining channels ticked.
    QCOMPARE(ticks(t), QString("0"
                               "111"
                               "00"));
    QCOMPARE(flags(*db), QString("1100"));
}

void TestDeviceTree::failuresLeaveRootOnly_data()
{
    QTest::addColumn<bool>("withDatabase");
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<QString>("why");
    QTest::newRow("rect.png missing") << true << false << "rect.png";
    QTest::newRow("no database") << false << true << "no database";
}

void TestDeviceTree::failuresLeaveRootOnly()
{
    QFETCH(bool, withDatabase);
    QFETCH(bool, withTemplate);
    QFETCH(QString, why);
    auto db = makeDatabase("01010");
    QVERIFY(db);
    // An empty folder of its own for each row, so rect.png is there only when the row asks for it.
    const QString folder = m_dir.filePath(QString("prog%1").arg(++m_n)) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(folder));
    if (withTemplate)
        QVERIFY(QFile::copy(m_program + "rect.png", folder + "rect.png"));
    DeviceTree t;
    t.setDatabase(withDatabase ? db.get() : nullptr);
    t.setProgramFolder(folder);
    // A filled tree is emptied down to the root.
    t.setProgramFolder(m_program);
    t.setDatabase(db.get());
    QVERIFY(t.LoadTree());
    // Takes away what the row wants missing only after a successful filling, so the next LoadTree
    // has old device nodes to remove.
    t.setDatabase(withDatabase ? db.get() : nullptr);
    t.setProgramFolder(folder);
    // Has to be set before the call that logs. The reason is escaped so that the dot in "rect.png"
    // matches only a dot.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("Device tree not filled: .*" + QRegularExpression::escape(why)));
    QVERIFY(!t.LoadTree());
    QVERIFY(t.lastError().contains(why));
    QCOMPARE(t.topLevelItemCount(), 1);
    QCOMPARE(t.rootNode()->childCount(), 0);
    QCOMPARE(t.rootNode()->text(0), QString("Lista urządzeń"));
    // The root still ticks every channel of an open database, and is harmless without one.
    t.rootNode()->setCheckState(0, Qt::Checked);
    // With a database the root writes all five rows, the one without a device included, though no
    // device nodes are left. Without one, the flags read here through the test's own pointer are
    // still the initial "01010".
    QCOMPARE(flags(*db), QString(withDatabase ? "11111" : "01010"));
}

void TestDeviceTree::contextMenu()
{
    auto db = makeDatabase();
    QVERIFY(db);
    DeviceTree t;
    setUp(t, db.get());
    QVERIFY(t.LoadTree());
    QStringList items;
    for (QAction *a : t.contextMenu()->actions())
        if (!a->isSeparator())
            items << a->text();
    // The comparison fixes the order of the entries as well as their texts, separators left out.
    QCOMPARE(items, (QStringList{"Edytuj dane", "Usuń urządzenie", "Usuń wszystkie urządzenia",
                                 "Dodaj do pobierania cyklicznego"}));
    QSignalSpy spy(&t, &DeviceTree::addToScheduleRequested);
    t.setCurrentItem(node(t, "B1"));
    t.addToScheduleAction()->trigger();
    t.setCurrentItem(node(t, "root"));
    t.addToScheduleAction()->trigger();
    // Two triggers give one signal: the root stands for no device, so nothing is requested for it.
    QCOMPARE(spy.count(), 1);
    // The signal carries the device's ID, 20, and not the rowid of the selected channel, which is
    // 4.
    QCOMPARE(spy.at(0).at(0).toLongLong(), 20);
}

void TestDeviceTree::shippedImagesFit()
{
    const QString path = TestEnv::binDir() + "rect.png";
    if (!QFile::exists(path))
        QSKIP("rect.png is not installed yet");
    QImage rect(path);
    QVERIFY(!rect.isNull());
    // The square ends before column 18 and row 20, so an image of exactly 18 x 20 still holds it.
    QVERIFY(rect.width() >= 18 && rect.height() >= 20);
    QCOMPARE(QColor(DeviceTree::colourSquare(rect, 0x00ff00).pixel(10, 10)), QColor(0, 0xff, 0));
    // The generic device image is installed beside the types' icons.
    QVERIFY(QFile::exists(TestEnv::binDir() + "icons/" + DeviceTree::GenericIconName + ".png"));
}

QTEST_MAIN(TestDeviceTree)
#include "tst_devicetree.moc"
