// The device edit dialog: its place and row layout on the screen, and the channel names it takes
// from the logger's names file or from the logger itself ("kelvara-sim serve" on 127.0.0.1).
#include "core/app/appcontext.h"
#include "core/app/settingskeys.h"
#include "core/app/startup.h"
#include "core/app/tinifileplus.h"
#include "core/lan/connectionconfigs.h"
#include "support/dialoganswerer.h"
#include "support/loggersimprocess.h"
#include "support/reasonanswer.h"
#include "support/reportdb.h"
#include "support/testenv.h"
#include "support/teststartup.h"
#include "ui/tfeditpoint.h"
#include "ui/tflan.h"
#include "ui/tfnamesfromdevice.h"
#include "ui/windowposition.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

// A device of the given type with channels "K1".."Kn", units "°C", red.
void addDevice(ReportDb &r, qint64 id, const QString &type, int channels)
{
    // The row has to exist before its type is set: an UPDATE that matches no row is no error in
    // SQL, and the type would silently stay unset.
    r.device(id, QStringLiteral("Piec"));
    r.conn().exec("UPDATE devices SET type='" + type.toStdString() + "' WHERE deviceID=" + std::to_string(id));
    for (int c = 1; c <= channels; ++c)
        r.channel(id, c, QStringLiteral("K%1").arg(c));
}

// The text of column c, top to bottom. A cell without an item counts as empty text, so the list
// has one entry per row and a missing cell shows up as a difference.
QStringList column(const QTableWidget *grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return out;
}

} // namespace

// The slots share one temporary folder and the process-wide context, so settings written by one
// are still there for the next. Each slot therefore sets or erases the settings it depends on, and
// works on a ReportDb of its own.
class TestEditPoint : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    AppContext &ctx() { return AppContext::instance(); }

private Q_SLOTS:
    void initTestCase()
    {
        Startup::run(TestEnv::startupIn(m_dir.filePath(QStringLiteral("data"))));
        // Port 0 lets the operating system pick a free local port, so a port already in use cannot
        // fail the test.
        ctx().config->write(Keys::LanLocalPort, 0);
    }

    void layoutFollowsTheChannels_data()
    {
        // The centred left edge follows from the width: on a screen 800 wide, 67 on both sides
        // leaves 800 - 2 * 67 = 666 pixels for the dialog. A change of DesignedWidth or of the
        // screen changes this number.
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("storedLeft"); // empty: nothing stored
        QTest::addColumn<int>("expectedLeft");
        QTest::newRow("3 channels, stored left") << 3 << QStringLiteral("37") << 37;
        QTest::newRow("3 channels, nothing stored: centred") << 3 << QString() << 67;
        QTest::newRow("60 channels on a short screen") << 60 << QStringLiteral("37") << 37;
    }
    void layoutFollowsTheChannels()
    {
        QFETCH(int, channels);
        QFETCH(QString, storedLeft);
        QFETCH(int, expectedLeft);
        // The rows run one after another on the same settings. Without this, the 37 stored for the
        // first row would still be there for the second, which expects nothing stored.
        ctx().config->eraseSection(QStringLiteral("fEditPoint"));
        if (!storedLeft.isEmpty()) {
            ctx().config->writeString(QStringLiteral("fEditPoint"), QStringLiteral("Left"), storedLeft);
            // The top is not taken: the dialog is centred vertically for its height.
            ctx().config->writeString(QStringLiteral("fEditPoint"), QStringLiteral("Top"), QStringLiteral("3"));
        }
        ReportDb r;
        addDevice(r, 1001, QStringLiteral("TQ151"), channels);
        TfEditPoint dialog(r.db, 1001, QStringLiteral("Piec TQ151 ID=1001"));
        dialog.show();
        // Geometry is read only once the window is on the screen; before that the layout may not
        // have been applied.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QTableWidget *grid = dialog.grid();
        QCOMPARE(grid->rowCount(), channels);
        QCOMPARE(grid->rowHeight(0), 26);
        QCOMPARE(grid->horizontalHeader()->height(), 26);
        const QRect area = availableArea(&dialog);
        // The expected left edges and heights hold for this screen size only, so another screen
        // fails here and not in a less obvious number below.
        QCOMPARE(area.size(), QSize(800, 800)); // the offscreen screen
        // Three channels give (3 + 1) * 26 + 4 = 108 pixels. Sixty would need 60 * 26 = 1560 for
        // the rows alone, nearly twice the screen's height.
        if (channels == 3) {
            // Every row and the header, 26 pixels each, and 4 more.
            QCOMPARE(grid->height(), 4 * 26 + 4);
        } else {
            // Too many for the screen: the grid scrolls, "OK" stays on the screen.
            QVERIFY(grid->height() < channels * 26);
            // Shrinking has a limit: at least 78 pixels, the height of three rows, must remain.
            QVERIFY(grid->height() >= 3 * 26);
        }
        const QRect ok = dialog.okButton()->geometry();
        // QRect::bottom() is top + height - 1, hence the extra 1. A grid at 0 with height 108 has
        // its bottom at 107, and a button at 120 gives 120 - 107 - 1 = 12. Both rectangles must be
        // relative to the same parent for this to hold.
        QCOMPARE(ok.top() - grid->geometry().bottom() - 1, 12);
        QVERIFY(area.contains(dialog.frameGeometry()));
        QCOMPARE(dialog.width(), TfEditPoint::DesignedWidth);
        QCOMPARE(dialog.geometry().left(), expectedLeft);
        const int middle = dialog.frameGeometry().center().y();
        // For an area that starts at 0 and is 800 high, center() gives 399, so a middle from 374
        // to 424 passes.
        QVERIFY2(qAbs(middle - area.center().y()) <= 25, qPrintable(QString::number(middle)));
        // No names file for this type: no names buttons.
        QVERIFY(!dialog.fromFileButton()->isVisible());
        QVERIFY(!dialog.fromLanButton()->isVisible());
    }

    void typedNamesAndUnitsAreLimited_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("unit cut to four")
            << int(TfEditPoint::ColUnit) << QStringLiteral("abcdefg") << QStringLiteral("abcd");
        // This unit is longer than the four characters allowed for free text, and is kept whole
        // because it is on the list.
        QTest::newRow("listed unit of five")
            << int(TfEditPoint::ColUnit) << QStringLiteral("l/min") << QStringLiteral("l/min");
        // "Temperatura" is 11 characters, the space is the 12th and "wody" ends at the 16th, so
        // the cut falls exactly after the word.
        QTest::newRow("name cut to sixteen")
            << int(TfEditPoint::ColName) << QStringLiteral("Temperatura wody zasilajacej")
            << QStringLiteral("Temperatura wody");
    }
    // Drives the grid's delegate by hand in the order a view does: create the editor, load the
    // cell, type, write back. No dialog or database takes part.
    void typedNamesAndUnitsAreLimited()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QTableWidget grid(1, 4);
        ChannelGrid::setUp(&grid, TfEditPoint::RowHeight);
        grid.setItem(0, column, new QTableWidgetItem(QStringLiteral("x")));
        const QModelIndex index = grid.model()->index(0, column);
        QAbstractItemDelegate *delegate = grid.itemDelegate();
        // The viewport is the editor's parent, but the pointer owns it. Declared after the grid,
        // it is destroyed first and leaves its parent, so the editor is not deleted twice.
        std::unique_ptr<QWidget> editor(delegate->createEditor(grid.viewport(), QStyleOptionViewItem(), index));
        auto *box = qobject_cast<QComboBox *>(editor.get());
        QCOMPARE(box != nullptr, column == TfEditPoint::ColUnit);
        QLineEdit *line = box ? box->lineEdit() : qobject_cast<QLineEdit *>(editor.get());
        QVERIFY(line);
        delegate->setEditorData(editor.get(), index);
        QCOMPARE(line->text(), QStringLiteral("x"));
        // The loaded "x" would otherwise stay in front of the typed text and use up one character
        // of the limit.
        line->clear();
        // Typed key by key, as a user would. The fifth key of "l/min" has to get through, while
        // "abcdefg" has to end as "abcd".
        QTest::keyClicks(line, typed);
        delegate->setModelData(editor.get(), grid.model(), index);
        QCOMPARE(grid.item(0, column)->text(), stored);
    }

    void namesFromTheLogger_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("tcp");
        QTest::newRow("UDP family") << QStringLiteral("TQ510") << false;
        QTest::newRow("TCP family") << QStringLiteral("TQ450") << true;
    }
    void namesFromTheLogger()
    {
        QFETCH(QString, type);
        QFETCH(bool, tcp);
        const QString names = m_dir.filePath(QStringLiteral("names.txt"));
        QFile f(names);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Name and unit alternate, one pair for each of the three channels, and the last line is
        // the logger's own name. "*C" must reach the grid as "°C".
        f.write("Hala\r\n*C\r\nMagazyn\r\n%RH\r\nPiwnica\r\nPa\r\nLogger-7\r\n");
        f.close();
        LoggerSimProcess sim;
        QVERIFY(sim.start({QStringLiteral("--names-file"), names}));
        ReportDb r;
        addDevice(r, 2001, type, 3);
        // An earlier LAN window left the other family: the description decides.
        ctx().deviceTransport = tcp ? DeviceTransport::Udp : DeviceTransport::Tcp;
        TfEditPoint dialog(r.db, 2001, type + QStringLiteral(" ID=2001"));
        // Checked before the dialog is shown: constructing it is enough to switch the transport.
        QCOMPARE(ctx().deviceTransport, tcp ? DeviceTransport::Tcp : DeviceTransport::Udp);
        dialog.show();
        QVERIFY(dialog.fromLanButton()->isVisible());
        QVERIFY(dialog.fromFileButton()->isVisible());

        lan::ProtocolTimings quick;
        quick.replyMs = 2000;
        quick.watchdogTickMs = 50;
        quick.tcpWaitMs = 2000;
        QStringList messages;
        bool asked = false;
        // Must be in place before the button is clicked, because the results are checked right
        // after click() returns.
        DialogAnswerer answer([&](QWidget *w) {
            auto *window = qobject_cast<TfNamesFromDevice *>(w);
            if (!window) {
                w->close();
                return;
            }
            asked = true;
            // The timings, the message handler, the address and the port are all set before
            // BtnListClick() starts the request.
            window->engine().setTimings(quick);
            window->inform = [&messages, window](const QString &t) {
                messages << t;
                window->reject(); // a failure must not leave the test waiting
            };
            window->connection()->address()->setEditText(QStringLiteral("127.0.0.1"));
            window->connection()->port()->setEditText(sim.portText());
            window->BtnListClick();
        });
        dialog.fromLanButton()->click();
        QVERIFY(asked);
        QCOMPARE(messages, QStringList());
        QCOMPARE(column(dialog.grid(), TfEditPoint::ColName), (QStringList{"Hala", "Magazyn", "Piwnica"}));
        QCOMPARE(column(dialog.grid(), TfEditPoint::ColUnit), (QStringList{"°C", "%RH", "Pa"}));
        QCOMPARE(column(dialog.grid(), TfEditPoint::ColNumber), (QStringList{"1", "2", "3"}));
        // Only names and units come from the logger; the colours stay as the channels had them.
        QCOMPARE(column(dialog.grid(), TfEditPoint::ColColour), (QStringList{"$0000FF", "$0000FF", "$0000FF"}));
        QCOMPARE(dialog.nameField()->text(), QStringLiteral("Piec")); // the logger's name is not taken here
        // One request brings the whole list. Over TCP every request counts, over UDP only those of
        // the kind "NamesRd".
        QCOMPARE(tcp ? sim.tcpRequests().size() : sim.count(QStringLiteral("NamesRd")), 1);
        // Taken into the database only with "OK".
        QCOMPARE(r.conn().execAndGet("SELECT name FROM channels WHERE rowid=1").getString(), std::string("K1"));
        {
            // The reason is in scope while save() runs and ends with the braces, before the
            // database is read again.
            const ReasonGiven reason;
            QVERIFY(dialog.save());
        }
        // These are the only channels in this database, so rowid 3 is the third one. Joining name
        // and unit checks both at once.
        QCOMPARE(r.conn().execAndGet("SELECT name||munit FROM channels WHERE rowid=3").getString(),
                 std::string("PiwnicaPa"));
    }

    void namesFromFileRememberTheChosenFolder()
    {
        const QString folder = m_dir.filePath(QStringLiteral("pendrive"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/channels.ini");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The second channel has no unit, which the grid must show as "-".
        f.write("[Chan1]\r\nName=Wlot\r\nUnit=*C\r\n[Chan2]\r\nName=Wylot\r\n");
        f.close();
        // Starts in a folder other than the chosen file's, so that the remembered folder can be
        // told from the old one.
        ctx().config->write(Keys::EditPointPath, m_dir.path());
        ReportDb r;
        addDevice(r, 3001, QStringLiteral("TQ510"), 2);
        TfEditPoint dialog(r.db, 3001, QStringLiteral("TQ510 ID=3001"));
        dialog.show();
        QString startedIn;
        DialogAnswerer answer([&](QWidget *w) {
            if (auto *d = qobject_cast<QFileDialog *>(w)) {
                startedIn = d->directory().absolutePath();
                DialogAnswerer::chooseFile(*d, file);
            } else {
                w->close();
            }
        });
        dialog.fromFileButton()->click();
        QCOMPARE(startedIn, QDir(m_dir.path()).absolutePath());
        QCOMPARE(column(dialog.grid(), TfEditPoint::ColName), (QStringList{"Wlot", "Wylot"}));
        QCOMPARE(column(dialog.grid(), TfEditPoint::ColUnit), (QStringList{"°C", "-"}));
        // Read from the file on disk through a new object, not from the open settings: the folder
        // must have been written out.
        QCOMPARE(TinifilePlus(ctx().folders.dataFolder + QStringLiteral("Kelvara.ini"))
                     .readString(Keys::EditPointPath, QString()),
                 folder);
    }

    // "z pliku" opens the file dialog in a folder, with no file name typed in, also when the
    // folder it starts from (the archive folder before the first download) is not there.
    void namesFileDialogOpensInAFolder_data()
    {
        QTest::addColumn<QString>("stored"); // under the temporary folder; empty: none stored
        QTest::addColumn<QString>("opensIn");
        QTest::newRow("stored folder") << "usb"
                                       << "usb";
        // Neither "gone" nor "deeper" exists, so the dialog must climb to the nearest folder that
        // does, the temporary one.
        QTest::newRow("stored folder gone") << "gone/deeper"
                                            << "";
        QTest::newRow("nothing stored: the archive folder") << ""
                                                            << "data/LOG";
    }
    void namesFileDialogOpensInAFolder()
    {
        QFETCH(QString, stored);
        QFETCH(QString, opensIn);
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("usb"))));
        // Earlier rows and the test above leave a stored folder behind; it has to be deleted for
        // the archive folder to be used.
        if (stored.isEmpty())
            ctx().config->deleteKey(Keys::EditPointPath.s(), Keys::EditPointPath.k());
        else
            ctx().config->write(Keys::EditPointPath, m_dir.filePath(stored));
        // The archive folder of a first start is not there yet; the folder above it is.
        ctx().folders.archiveFolder = m_dir.filePath(QStringLiteral("data/LOG/archiwum"));
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("data/LOG"))));
        // If the archive folder existed, the row with nothing stored would not reach the case it
        // is meant to test.
        QVERIFY(!QFileInfo::exists(ctx().folders.archiveFolder));
        ReportDb r;
        addDevice(r, 3001, QStringLiteral("TQ510"), 2);
        TfEditPoint dialog(r.db, 3001, QStringLiteral("TQ510 ID=3001"));
        dialog.show();
        // The marker differs from empty text, so the check below fails when no file dialog
        // appears.
        QString startedIn, typed = QStringLiteral("<no dialog>");
        DialogAnswerer answer([&](QWidget *w) {
            if (auto *d = qobject_cast<QFileDialog *>(w)) {
                startedIn = d->directory().absolutePath();
                // "fileNameEdit" is the object name inside Qt's own file dialog; a native system
                // dialog has no such child.
                typed = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
            }
            w->close();
        });
        dialog.fromFileButton()->click();
        QCOMPARE(typed, QString());
        QCOMPARE(startedIn, QDir(m_dir.filePath(opensIn)).absolutePath());
    }
};

// Creates the QApplication that widgets need and runs the slots in the order they are declared.
QTEST_MAIN(TestEditPoint)
#include "tst_editpoint.moc"
