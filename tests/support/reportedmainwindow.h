#pragma once
#include "core/app/appcontext.h"
#include "core/app/settingskeys.h"
#include "core/db/database.h"
#include "support/dialoganswerer.h"
#include "support/teststartup.h"
#include "ui/devicetree.h"
#include "ui/reportpage.h"
#include "ui/tfmain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The started program's main window, shown, on a database of two loggers with long names and
// every channel ticked, the upper threshold on and the summary table asked for: a report at its
// widest once run() has run it.
class ReportedMainWindow
{
    QTemporaryDir m_dir; // first: it outlives the window and its database

public:
    explicit ReportedMainWindow(const QString &language = QStringLiteral("pl"))
    {
        StartupOptions o = TestEnv::startupIn(m_dir.filePath(QStringLiteral("data")));
        o.langOverride = language;
        Startup::run(o);
        TinifilePlus &ini = *AppContext::instance().config;
        ini.write(Keys::LanLocalPort, 0);
        ini.write(Keys::AddDeviceName, true);
        ini.write(Keys::TableAll, true);
        window = std::make_unique<TfMain>();
        {
            // The first activation tells that a new database file was made.
            DialogAnswerer ok([](QWidget *w) {
                if (auto *box = qobject_cast<QMessageBox *>(w))
                    box->accept();
            });
            window->show();
            [&] { QVERIFY(QTest::qWaitForWindowExposed(window.get())); }();
        }
        window->database().exec(QStringLiteral(
            "INSERT INTO devices VALUES (1001, 'TQ151', 'Chłodnia magazynu surowców mrożonych numer trzy');"
            "INSERT INTO devices VALUES (1002, 'TQ152', 'Komora dojrzewania serów, strefa zachodnia');"
            "INSERT INTO channels (devid, channel, munit, color, name) VALUES "
            "(1001, 1, '°C', 255, 'Temperatura powietrza przy parowniku'),"
            "(1002, 1, '°C', 65280, 'Temperatura przy drzwiach załadunkowych'),"
            "(1002, 2, '%RH', 16711680, 'Wilgotność względna powietrza');"
            "INSERT INTO meas (pid, date, event, value) VALUES "
            "(1, '2026-12-01 10:00:00', 5, 20.5), (1, '2026-12-01 11:00:00', 5, 25.25),"
            "(1, '2026-12-01 12:00:00', 5, 26.75), (1, '2026-12-01 13:00:00', 5, 19.5),"
            "(2, '2026-12-01 10:00:00', 5, 22.5), (2, '2026-12-01 11:00:00', 5, 18.0),"
            "(3, '2026-12-01 10:00:00', 5, 40.0), (3, '2026-12-01 11:00:00', 5, 45.5);"));
        window->deviceTree()->LoadTree();
        window->deviceTree()->rootNode()->setCheckState(0, Qt::Checked);
        ReportPage *page = window->reportPage();
        page->findChild<QLineEdit *>(QStringLiteral("EdtAlarmHi1"))->setText(QStringLiteral("21"));
        page->findChild<QCheckBox *>(QStringLiteral("ChBxAlarmHi"))->setChecked(true);
        page->findChild<QCheckBox *>(QStringLiteral("ChBxAlarmLo"))->setChecked(false);
        page->showMessage = [this](const QString &text) { messages << text; };
    }

    // Runs the report as "Wykonaj" does.
    void run() { window->reportPage()->WykonajRaportExecute(); }

    QStringList messages;
    std::unique_ptr<TfMain> window;
};
