// The main window's title as the window system shows it: the program's name once. The platform
// adds the application's display name to titles, which only a real window system shows, so the
// program runs on a virtual X server and the title is read back from it.
#include "support/testenv.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestWindowTitle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mainWindowNamesTheProgramOnce()
    {
        if (QStandardPaths::findExecutable("xvfb-run").isEmpty()
            || QStandardPaths::findExecutable("xwininfo").isEmpty())
            QSKIP("needs xvfb-run and xwininfo (scripts/setup.sh installs them)");
        QTemporaryDir dir;
        // Waits for the main window (its title holds the version), prints the windows' names and
        // ends the program.
        const QString script = QStringLiteral("\"$0\" --data-dir \"$1/data\" >\"$1/kelvara.log\" 2>&1 & pid=$!\n"
                                              "for i in $(seq 1 240); do\n"
                                              "  names=$(xwininfo -root -tree | grep -o '\"[^\"]*\"')\n"
                                              "  case \"$names\" in *%1*) break ;; esac\n"
                                              "  sleep 0.25\n"
                                              "done\n"
                                              "echo \"$names\"\n"
                                              "kill $pid\n")
                                   .arg(QString(KELVARA_VERSION).section('.', 0, 2));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", dir.path());
        const QRegularExpression titleLine(
            "^\"([^\"]*" + QRegularExpression::escape(QString(KELVARA_VERSION).section('.', 0, 2)) + "[^\"]*)\"$",
            QRegularExpression::MultilineOption);
        // A second start when the first showed no window in time: the window system of a loaded
        // machine is not what this test is about. What the program and the server said is shown
        // when neither start showed it.
        QString names, said;
        QRegularExpressionMatch title;
        for (int attempt = 0; attempt < 2 && !title.hasMatch(); ++attempt) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start("xvfb-run", {"-a", "-s", "-screen 0 1280x1024x24", "sh", "-c", script, TestEnv::program("kelvara"),
                                 dir.path()});
            QVERIFY(p.waitForFinished(120000));
            names = QString::fromUtf8(p.readAllStandardOutput());
            QFile log(dir.filePath("kelvara.log"));
            said = QString::fromUtf8(p.readAllStandardError())
                   + (log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString());
            title = titleLine.match(names);
        }
        QVERIFY2(title.hasMatch(), qPrintable(names + said));
        QCOMPARE(title.captured(1), "Kelvara RQ7 " + QString(KELVARA_VERSION).section('.', 0, 2));
    }
};

QTEST_GUILESS_MAIN(TestWindowTitle)
#include "tst_windowtitle.moc"
