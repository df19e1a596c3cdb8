// Takes the manual's pictures from the real program: manualshots --lang pl|en --out DIR
//
// Sets up a demo data folder and database in a temporary folder (logger files written by the
// simulator's generator, imported through the main window's own import command), opens the main
// window on a 1024x768 screen, runs a report with thresholds and saves a picture of every page
// and of every window and dialog as DIR/NAME.png. The network windows talk to a
// "kelvara-sim serve" on 127.0.0.1. Nothing outside the temporary folder is touched: the
// per-user store lives there too.
//
// Beside the pictures it writes DIR/sources.txt: for each picture the program's source files of
// the windows it shows (every class of the program among its widgets, and the style) with a
// digest of their contents. tst_manual computes the digests again from the sources and fails
// when a picture is older than the code of a window it shows.
//
// Run through the build target kelvara_manual_shots, which writes both languages into
// docs/manual/images/.
#include "core/admin/deviceedit.h"
#include "core/alarms/alarmstore.h"
#include "core/app/appcontext.h"
#include "core/app/settingskeys.h"
#include "core/app/startup.h"
#include "core/db/database.h"
#include "core/lan/connectionconfigs.h"
#include "core/lan/scheduler.h"
#include "core/lan/scheduletable.h"
#include "core/logfile/channelgridrow.h"
#include "core/logfile/importprompts.h"
#include "sim/support/loggerfilegenerator.h"
#include "ui/alarmspage.h"
#include "ui/carbonstyle.h"
#include "ui/connectionbox.h"
#include "ui/databaselocationdialog.h"
#include "ui/databasepage.h"
#include "ui/datetimefield.h"
#include "ui/devicecommands.h"
#include "ui/devicetree.h"
#include "ui/importcommands.h"
#include "ui/importprogresspanel.h"
#include "ui/lanfilemodel.h"
#include "ui/modaldialogs.h"
#include "ui/reportpage.h"
#include "ui/restrictioncommands.h"
#include "ui/schedulewarning.h"
#include "ui/templatespage.h"
#include "ui/tfdownload.h"
#include "ui/tfedittemplate.h"
#include "ui/tflan.h"
#include "ui/tfmain.h"
#include "ui/tfnamesfromdevice.h"
#include "ui/tfnewpoint.h"
#include "ui/tftimetable.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <set>

#ifdef __linux__
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {

QString g_out;
QString g_lang;
int g_failures = 0;

void fail(const QString &what)
{
    std::fprintf(stderr, "manualshots: %s\n", qPrintable(what));
    ++g_failures;
}

// Lets the window system and timers run for a while: layouts settle, workers report.
void settle(int ms = 150)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        settle(20);
    }
    return true;
}

// The program's source files behind a picture: the file of every class of the program among the
// widgets shown (src/ui/<class in lower case>.cpp, where there is one) and the style's, which
// paints them all. Qt's own classes have no such file and are left out.
QStringList sourcesOf(const QWidget *w, const QStringList &extra)
{
    std::set<QString> files{QStringLiteral("src/ui/carbonstyle.cpp")};
    files.insert(extra.begin(), extra.end());
    QList<const QWidget *> shown{w};
    for (const QWidget *child : w->findChildren<QWidget *>())
        if (child->isVisibleTo(w))
            shown << child;
    for (const QWidget *widget : std::as_const(shown))
        for (const QMetaObject *m = widget->metaObject(); m; m = m->superClass()) {
            const QString name = QString::fromLatin1(m->className()).toLower();
            // The chart view shows what the report chart paints.
            if (name == QLatin1String("chartview"))
                files.insert(QStringLiteral("src/core/report/reportchart.cpp"));
            for (const QString &ext : {QStringLiteral(".cpp"), QStringLiteral(".h")}) {
                const QString file = QStringLiteral("src/ui/") + name + ext;
                if (QFileInfo::exists(QStringLiteral(KELVARA_SOURCE_DIR "/") + file))
                    files.insert(file);
            }
        }
    return QStringList(files.begin(), files.end());
}

// The digest tst_manual compares: SHA-256 over each file's path and contents, in order.
QByteArray digestOf(const QStringList &files)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &file : files) {
        QFile f(QStringLiteral(KELVARA_SOURCE_DIR "/") + file);
        if (!f.open(QIODevice::ReadOnly))
            fail(QStringLiteral("cannot read ") + file);
        hash.addData(file.toUtf8() + '\0');
        hash.addData(f.readAll() + '\0');
    }
    return hash.result().toHex();
}

std::map<QString, QString> g_manifest; // picture -> its line of sources.txt

// A window's picture as an 8-bit palette PNG: the pictures are flat user-interface colours, so
// a palette keeps them readable at a fraction of the size. The palette is the picture's own
// commonest colours, each pixel mapped to the nearest one: a general-purpose palette has few
// greys, and the gradients of buttons and combo boxes came out in stripes of unrelated colours.
QImage withOwnPalette(const QImage &picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            ++counts[line[x] | 0xff000000u];
    }
    QList<QPair<int, QRgb>> byCount;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byCount.append({it.value(), it.key()});
    std::sort(byCount.begin(), byCount.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QList<QRgb> table;
    for (int i = 0; i < byCount.size() && i < 256; ++i)
        table << byCount.at(i).second;
    return picture.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither);
}

// `extra`: the sources of a dialog that a function builds of Qt's classes alone.
void save(QWidget *w, const QString &name, const QStringList &extra = {})
{
    const QImage picture = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage small = withOwnPalette(picture);
    const QString file = name + QStringLiteral(".png");
    const QString path = QDir(g_out).filePath(file);
    if (!small.save(path, "PNG", 0))
        fail(QStringLiteral("cannot write ") + path);
    else
        std::printf("%s %dx%d\n", qPrintable(path), picture.width(), picture.height());
    const QStringList sources = sourcesOf(w, extra);
    g_manifest[file] = file + QLatin1Char(' ') + QString::fromLatin1(digestOf(sources)) + QLatin1Char(' ')
                       + sources.join(QLatin1Char(' '));
}

void writeManifest()
{
    QFile f(QDir(g_out).filePath(QStringLiteral("sources.txt")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        fail(QStringLiteral("cannot write ") + f.fileName());
        return;
    }
    f.write("# Written by kelvara-manualshots: picture, digest of its windows' sources, the sources.\n");
    for (const auto &[picture, line] : g_manifest)
        f.write(line.toUtf8() + '\n');
}

// Answers every dialog the program runs while it lives: `handle` gets each one, shown and modal,
// before its loop starts, and closes it (a picture first, when wanted). A dialog nobody expected
// (a message box) is accepted and its text reported, so that a run never hangs.
class ModalHandler
{
public:
    using Handle = std::function<bool(QDialog *)>; // true: handled (and closed)

    explicit ModalHandler(Handle handle)
        : m_previous(ModalDialogs::setAnswerer([h = std::move(handle)](QDialog &d) {
              settle(200);
              if (h && h(&d))
                  return;
              if (auto *box = qobject_cast<QMessageBox *>(&d))
                  fail(QStringLiteral("unexpected message: ") + box->text());
              d.accept();
          }))
    {}
    ~ModalHandler() { ModalDialogs::setAnswerer(std::move(m_previous)); }
    ModalHandler(const ModalHandler &) = delete;
    ModalHandler &operator=(const ModalHandler &) = delete;

private:
    ModalDialogs::Answerer m_previous;
};

// Opens a modal window with `open`, saves its picture as `name` (after `prepare`) and closes it
// as "Anuluj" / Escape would, so that nothing changes.
void shootModal(const QString &name, const std::function<void()> &open,
                const std::function<void(QWidget *)> &prepare = {}, const QStringList &extra = {})
{
    bool seen = false;
    ModalHandler handler([&](QDialog *d) {
        if (seen)
            return false;
        seen = true;
        if (prepare)
            prepare(d);
        settle();
        save(d, name, extra);
        d->reject();
        return true;
    });
    open();
    if (!seen)
        fail(name + QStringLiteral(": no window opened"));
}

// A window of the program shown on its own, as its command opens it.
void shootWindow(QWidget &w, const QString &name, const std::function<void()> &prepare = {})
{
    w.show();
    settle();
    if (prepare)
        prepare();
    settle();
    save(&w, name);
    w.close();
}

QString pick(const char *pl, const char *en)
{
    return QString::fromUtf8(g_lang == QLatin1String("pl") ? pl : en);
}

// The demo loggers: a temperature and humidity logger in a warehouse and a temperature logger in
// a cold room, three days of records every ten minutes.
QStringList writeLoggerFiles(const QString &folder)
{
    QStringList files;
    LoggerFileGenerator::Options a;
    a.deviceType = QStringLiteral("TQ152");
    a.id = 1001;
    a.channels = 2;
    a.records = 3 * 24 * 6;
    a.intervalSeconds = 600;
    a.start = QDateTime(QDate(2026, 11, 2), QTime(0, 0));
    a.seed = 7;
    LoggerFileGenerator::Options b = a;
    b.deviceType = QStringLiteral("TQ151");
    b.id = 1002;
    b.channels = 1;
    b.seed = 11;
    for (const LoggerFileGenerator::Options &o : {a, b}) {
        const QString path = QDir(folder).filePath(LoggerFileGenerator::fileName(o));
        if (!LoggerFileGenerator(o).writeFile(path).ok)
            fail(QStringLiteral("cannot write ") + path);
        files << path;
    }
    return files;
}

// A long file of the warehouse logger, so that the import's progress panel stays up long enough
// to be seen.
QString writeLongFile(const QString &folder)
{
    LoggerFileGenerator::Options o;
    o.deviceType = QStringLiteral("TQ152");
    o.id = 1001;
    o.channels = 2;
    o.records = 200000;
    o.intervalSeconds = 60;
    o.start = QDateTime(QDate(2025, 1, 1), QTime(0, 0));
    const QString path = QDir(folder).filePath(LoggerFileGenerator::fileName(o));
    if (!LoggerFileGenerator(o).writeFile(path).ok)
        fail(QStringLiteral("cannot write ") + path);
    return path;
}

// "kelvara-sim serve" on 127.0.0.1: a per-file logger with the simulator's password that holds
// three weekly files of the warehouse logger.
class Simulator
{
public:
    bool start(const QString &program, const QString &folder)
    {
        QDir().mkpath(folder);
        LoggerFileGenerator::Options o;
        o.deviceType = QStringLiteral("TQ152");
        o.id = 1001;
        o.channels = 2;
        o.records = 7 * 24 * 6;
        o.intervalSeconds = 600;
        for (int week = 0; week < 3; ++week) {
            o.start = QDateTime(QDate(2026, 10, 12).addDays(7 * week), QTime(0, 0));
            o.seed = quint32(20 + week);
            if (!LoggerFileGenerator(o).writeFile(QDir(folder).filePath(LoggerFileGenerator::fileName(o))).ok)
                return false;
        }
        m_proc.setProgram(program);
#ifdef __linux__
        // The simulator ends with the tool, also when the tool is killed.
        m_proc.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
        m_proc.setArguments({QStringLiteral("serve"), QStringLiteral("--family"), QStringLiteral("perfile"),
                             QStringLiteral("--folder"), folder});
        m_proc.start();
        if (!m_proc.waitForStarted(10000))
            return false;
        QByteArray out;
        const bool up = waitFor(
            [&] {
                out += m_proc.readAllStandardOutput();
                for (const QByteArray &line : out.split('\n'))
                    if (line.startsWith("listening "))
                        m_port = line.trimmed().split(' ').value(2).toUShort();
                return m_port != 0 || m_proc.state() != QProcess::Running;
            },
            15000);
        return up && m_port != 0;
    }
    ~Simulator()
    {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.kill();
            m_proc.waitForFinished(5000);
        }
    }
    QString port() const
    {
        return QString::number(m_port);
    }

private:
    QProcess m_proc;
    quint16 m_port = 0;
};

// Ticks the temperature channels of every logger (the first channel of each) and nothing else.
void tickTemperatures(DeviceTree *tree)
{
    QTreeWidgetItem *root = tree->rootNode();
    if (!root)
        return;
    root->setCheckState(0, Qt::Unchecked);
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->childCount() > 0)
            root->child(i)->child(0)->setCheckState(0, Qt::Checked);
}

QTreeWidgetItem *deviceNode(DeviceTree *tree, qint64 id)
{
    QTreeWidgetItem *root = tree->rootNode();
    for (int i = 0; root && i < root->childCount(); ++i)
        if (DeviceTree::deviceIdOf(root->child(i)) == id)
            return root->child(i);
    return nullptr;
}

void run(TfMain &main, const QString &work, Simulator &sim)
{
    AppContext &ctx = AppContext::instance();
    const app::JobContext context{ctx.folders, ctx.config.get(), &main.database()};
    const QString files = QDir(work).filePath(QStringLiteral("files"));
    QDir().mkpath(files);

    // First start: an empty database and the first steps over the chart.
    main.resize(1024, 768);
    main.show();
    waitFor([&] { return main.firstActivationDone(); }, 10000);
    settle(300);
    save(&main, QStringLiteral("main_empty"));

    // The demo loggers come in through "Wczytaj pliki": registration, then the summary.
    {
        int registrations = 0;
        ModalHandler handler([&](QDialog *w) {
            if (auto *reg = qobject_cast<TfNewPoint *>(w)) {
                ++registrations;
                reg->deviceNameEdit()->setText(registrations == 1 ? pick("Magazyn A", "Warehouse A")
                                                                  : pick("Chłodnia", "Cold room"));
                settle();
                if (registrations == 1)
                    save(reg, QStringLiteral("registration"));
                reg->accept();
                return true;
            }
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                save(box, QStringLiteral("import_summary"), {QStringLiteral("src/ui/importcommands.cpp")});
                box->accept();
                return true;
            }
            return false;
        });
        main.importCommands()->importFiles(writeLoggerFiles(files));
        if (registrations != 2)
            fail(QStringLiteral("registration asked %1 times, not twice").arg(registrations));
    }

    // A long file: the progress panel over the window while the values go in.
    {
        bool shot = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            ImportProgressPanel *panel = main.importCommands()->panel();
            const QList<QProgressBar *> bars = panel->findChildren<QProgressBar *>();
            if (!shot && panel->isVisible() && !bars.isEmpty() && bars.last()->value() >= 30) {
                shot = true;
                save(&main, QStringLiteral("main_import"));
            }
        });
        watch.start(50);
        ModalHandler handler([](QDialog *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                box->accept();
                return true;
            }
            return false;
        });
        main.importCommands()->importFiles({writeLongFile(files)});
        if (!shot)
            fail(QStringLiteral("the import's progress panel was not seen"));
    }

    // The report: the temperature channels of the demo days, with both thresholds.
    ReportPage *page = main.reportPage();
    // The cold room's line in blue, so that the two temperatures are told apart.
    {
        admin::DeviceEdit edit(main.database());
        if (std::optional<admin::DeviceFields> cold = edit.load(1002); cold && !cold->channels.isEmpty()) {
            cold->channels[0].color = 0xC00000;
            if (!edit.save(*cold).isEmpty())
                fail(QStringLiteral("cannot change the cold room's colour"));
        }
        main.deviceTree()->LoadTree();
    }
    tickTemperatures(main.deviceTree());
    if (auto *range = page->findChild<QRadioButton *>(QStringLiteral("RdBtnFromTo")))
        range->click();
    if (auto *from = page->findChild<DateTimeField *>(QStringLiteral("DateTimePicker1")))
        from->setDateTime(QDateTime(QDate(2026, 11, 2), QTime(0, 0)));
    if (auto *to = page->findChild<DateTimeField *>(QStringLiteral("DateTimePicker2")))
        to->setDateTime(QDateTime(QDate(2026, 11, 4), QTime(23, 59, 59)));
    settle();
    page->WykonajRaportExecute();
    settle(400);
    save(&main, QStringLiteral("main_report_settings"));
    // The report itself with the settings column folded away, as "Ustawienia raportu" does.
    page->settingsAction()->trigger();
    settle(300);
    QTabWidget *reportPages = page->reportPages();
    const QStringList reportShots{QStringLiteral("main_report_chart"), QStringLiteral("main_report_tables"),
                                  QStringLiteral("main_report_summary")};
    for (int i = 0; i < reportPages->count() && i < reportShots.size(); ++i) {
        reportPages->setCurrentIndex(i);
        settle(300);
        save(&main, reportShots.at(i));
    }
    reportPages->setCurrentIndex(0);
    page->settingsAction()->trigger();

    // The other pages of the main window.
    QTabWidget *pages = main.pages();
    pages->setCurrentIndex(1);
    main.databasePage()->refresh();
    waitFor([&] { return !main.databasePage()->isRefreshing(); }, 60000);
    settle(300);
    save(&main, QStringLiteral("main_database"));
    pages->setCurrentIndex(2);
    settle(300);
    save(&main, QStringLiteral("main_options"));
    pages->setCurrentIndex(3);
    settle(300);
    save(&main, QStringLiteral("main_templates"));
    // The alarms of the demo days: the warehouse above its limit (cleared, acknowledged), the
    // cold room below its limit (still open) and a logger that stopped answering.
    {
        alarms::AlarmStore store(main.database().connection());
        alarms::Alarm warm;
        warm.kind = alarms::Kind::Limit;
        warm.deviceId = 1001;
        warm.deviceName = pick("Magazyn A", "Warehouse A");
        warm.channelName = pick("Temperatura", "Temperature");
        warm.side = QStringLiteral("upper");
        warm.limit = 21.5;
        warm.extreme = 22.2;
        warm.start = QDateTime(QDate(2026, 11, 3), QTime(12, 40));
        warm.end = QDateTime(QDate(2026, 11, 3), QTime(17, 20));
        warm.raised = QDateTime(QDate(2026, 11, 3), QTime(13, 10));
        warm.cleared = QDateTime(QDate(2026, 11, 3), QTime(17, 30));
        const qint64 id = store.record(warm);
        store.acknowledge(id, QStringLiteral("anna"), QDateTime(QDate(2026, 11, 3), QTime(13, 25)));
        alarms::Alarm cold = warm;
        cold.deviceId = 1002;
        cold.deviceName = pick("Chłodnia", "Cold room");
        cold.side = QStringLiteral("lower");
        cold.limit = 16;
        cold.extreme = 15.4;
        cold.start = QDateTime(QDate(2026, 11, 4), QTime(4, 0));
        cold.end = QDateTime();
        cold.raised = QDateTime(QDate(2026, 11, 4), QTime(4, 30));
        cold.cleared = QDateTime();
        store.record(cold);
        alarms::Alarm silent;
        silent.kind = alarms::Kind::Silent;
        silent.deviceId = 1001;
        silent.deviceName = warm.deviceName;
        silent.task = warm.deviceName;
        silent.reason = pick("brak odpowiedzi", "no answer");
        silent.raised = QDateTime(QDate(2026, 11, 4), QTime(8, 0));
        silent.cleared = QDateTime(QDate(2026, 11, 4), QTime(8, 30));
        store.record(silent);
    }
    pages->setCurrentIndex(4);
    main.alarmList()->filterBox()->setCurrentIndex(AlarmsPage::ShowAll);
    settle(300);
    save(&main, QStringLiteral("main_alarms"));
    pages->setCurrentIndex(0);
    settle(300);

    // The dialogs of the main window's commands, each opened the way its command opens it.
    shootModal(QStringLiteral("chart_window"), [&] { page->showChartWindow(); });
    DeviceTree *tree = main.deviceTree();
    tree->setCurrentItem(deviceNode(tree, 1001));
    shootModal(QStringLiteral("device_edit"), [&] { main.deviceCommands()->EdytujPunktExecute(true); });
    // The edit reloads the tree: the device is chosen again in the new one.
    tree->setCurrentItem(deviceNode(tree, 1001));
    shootModal(QStringLiteral("device_delete"), [&] { main.deviceCommands()->UsunPunktExecute(true); });
    {
        // The database's place, on a server: the fields a PostgreSQL database needs.
        DatabaseLocationDialog location(QStringLiteral("postgresql://kelvara@dbhost:5432/kelvara"),
                                        ctx.folders.dataFolder, {QStringLiteral("*.sqlite")}, &main);
        shootWindow(location, QStringLiteral("database_location"));
    }
    shootModal(QStringLiteral("password_set"), [&] { main.restrictionCommands()->ZmienHasloExecute(); });
    shootModal(QStringLiteral("password_check"), [&] { main.restrictionCommands()->WlaczOgraniczeniaExecute(); });
    {
        TfEditTemplate name(&main);
        shootWindow(name, QStringLiteral("template_name"));
    }

    // The network windows, against the simulator.
    {
        TfLAN lan(context, &main);
        lan.inform = [](const QString &text) { fail(QStringLiteral("LAN window: ") + text); };
        // The logger asks for its password when its list comes.
        bool answered = false;
        ModalHandler password([&](QDialog *w) {
            if (w->objectName() != QLatin1String("fLoggerPassword"))
                return false;
            auto *pin = w->findChild<QLineEdit *>(QStringLiteral("EdtPin"));
            auto *buttons = w->findChild<QDialogButtonBox *>();
            if (!pin || !buttons)
                return false;
            save(w, QStringLiteral("lan_password"), {QStringLiteral("src/ui/lanprompts.cpp")});
            pin->setText(QStringLiteral("8075"));
            for (QAbstractButton *b : buttons->buttons())
                if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                    b->click();
            answered = true;
            return true;
        });
        shootWindow(lan, QStringLiteral("lan"), [&] {
            lan.connection()->address()->setCurrentText(QStringLiteral("127.0.0.1"));
            lan.connection()->port()->setCurrentText(sim.port());
            lan.BtnListClick();
            if (!waitFor([&] { return answered && lan.files()->rowCount() > 0; }, 20000))
                fail(QStringLiteral("the LAN window listed no file"));
        });
    }
    {
        ChannelGridRows rows(2);
        TfNamesFromDevice names(context, rows, &main);
        shootWindow(names, QStringLiteral("names_from_device"), [&] {
            names.connection()->address()->setCurrentText(QStringLiteral("127.0.0.1"));
            names.connection()->port()->setCurrentText(sim.port());
        });
    }

    shootModal(QStringLiteral("schedule_warning"),
               [&] {
                   bool dontAskAgain = false;
                   ScheduleWarning::askDialog(&main, dontAskAgain);
               },
               {}, {QStringLiteral("src/ui/schedulewarning.cpp")});

    // The download schedule: the warehouse logger's connection on the schedule, ticked.
    const QString task = pick("Magazyn A", "Warehouse A");
    lan::ConnectionConfigs(ctx.folders.dataFolder).write(task, {QStringLiteral("127.0.0.1"), sim.port()});
    {
        lan::ScheduleTable table(ctx.folders.dataFolder);
        table.addTask(task, QStringLiteral("127.0.0.1"), QStringLiteral("TCP"));
        table.setTicked(task, true);
    }
    {
        TfTimetable schedule(ctx.folders.dataFolder, *ctx.config, &main);
        shootWindow(schedule, QStringLiteral("schedule"));
    }
    {
        TfDownload download(context, lan::SchedulerSettings::fromConfig(context), &main);
        download.showMessage = [](const QString &text) { fail(QStringLiteral("download window: ") + text); };
        shootWindow(download, QStringLiteral("download"), [&] {
            if (!waitFor([&] { return download.scheduler().passes() > 0 && !download.scheduler().passRunning(); },
                         60000))
                fail(QStringLiteral("the scheduled pass did not end"));
        });
    }
}

} // namespace

int main(int argc, char **argv)
{
    // A 1024x768 screen without window frames: the main window is shown as on such a screen.
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/kelvara-manual-XXXXXX"));
    if (!work.isValid()) {
        std::fprintf(stderr, "manualshots: no temporary folder\n");
        return 1;
    }
    const QString screen = work.filePath(QStringLiteral("screen.json"));
    {
        QFile f(screen);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(R"({"windowFrameMargins": false, "screens": [{"name": "manual", "x": 0, "y": 0,)"
                R"( "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    }
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(screen));
    // A home of its own: the per-user store (restrictions, password), the documents folder and
    // every default folder lie in the temporary folder.
    const QString home = work.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Korvan"));
    QApplication::setApplicationName(QStringLiteral("Kelvara"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kelvara"));

    const QStringList args = app.arguments();
    const int langAt = int(args.indexOf(QStringLiteral("--lang")));
    const int outAt = int(args.indexOf(QStringLiteral("--out")));
    g_lang = langAt > 0 ? args.value(langAt + 1) : QString();
    g_out = outAt > 0 ? args.value(outAt + 1) : QString();
    if ((g_lang != QLatin1String("pl") && g_lang != QLatin1String("en")) || g_out.isEmpty()) {
        std::fprintf(stderr, "usage: manualshots --lang pl|en --out DIR\n");
        return 2;
    }
    if (!QDir().mkpath(g_out)) {
        std::fprintf(stderr, "manualshots: cannot create %s\n", qPrintable(g_out));
        return 1;
    }

    applyCarbonStyle(app);
    StartupOptions options = Startup::defaultOptions();
    options.programFolder = QStringLiteral(KELVARA_BIN_DIR "/");
    options.documentsFolder = home + QStringLiteral("/Documents");
    options.localDataFolder = home + QStringLiteral("/.local/share");
    // The data folder of a first start.
    options.dataDirOverride = home + QStringLiteral("/Documents/Varnek/LOG");
    options.langOverride = g_lang;
    QDir().mkpath(options.dataDirOverride);
    Startup::run(options);
    AppContext &ctx = AppContext::instance();
    // The demo's settings: the summary table with every report, device names with the channel
    // names, downloads into the data folder's archive, the network windows on any free local
    // port (the simulator answers to it).
    ctx.config->write(Keys::TableAll, true);
    ctx.config->write(Keys::AddDeviceName, true);
    // Both thresholds shown, the excursions shaded.
    ctx.config->write(Keys::LowerThreshold, 16.0);
    ctx.config->write(Keys::UpperThreshold, 21.5);
    ctx.config->write(Keys::LowerThresholdColor, 0xFF8000);
    ctx.config->write(Keys::UpperThresholdColor, 0x0000FF);
    ctx.config->write(Keys::ShowLowerThreshold, true);
    ctx.config->write(Keys::ShowUpperThreshold, true);
    ctx.config->write(Keys::ShowExcursions, true);
    const QString archive = ctx.folders.dataFolder + QStringLiteral("archiwum/");
    QDir().mkpath(archive);
    ctx.config->write(Keys::csvfolder, archive);
    ctx.config->write(Keys::LanLocalPort, 0);
    ctx.config->write(Keys::msgClean, false);
    {
        // The database exists before the window opens it, as after any earlier start.
        Database db;
        if (!db.OpenBase(ctx.databaseFile()))
            fail(QStringLiteral("cannot create the database"));
    }

    Simulator sim;
    if (!sim.start(QStringLiteral(KELVARA_BIN_DIR "/kelvara-sim"), work.filePath(QStringLiteral("logger"))))
        fail(QStringLiteral("kelvara-sim serve did not start"));
    {
        TfMain main;
        run(main, work.path(), sim);
        main.close();
    }
    writeManifest();
    return g_failures == 0 ? 0 : 1;
}
