// kelvara-cli import and verify: results per file, exit statuses, check reports; and the
// verification's own rules.
#include "core/logfile/fileverifier.h"
#include "core/logfile/loggerfilegenerator.h"
#include "support/testenv.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestImportCli : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    struct Run
    {
        int code = -1;
        QString out, err;
    };
    Run cli(const QStringList &args)
    {
        QProcess p;
        p.start(TestEnv::program("kelvara-cli"), QStringList{"--data-dir", m_dir.filePath("data"), "--lang", "pl"} + args);
        Run r;
        if (!p.waitForFinished(60000))
            p.kill();
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    QString generate(LoggerFileGenerator::Options o, const QString &name)
    {
        const QString path = m_dir.filePath(name);
        [&] { QVERIFY(LoggerFileGenerator(o).writeFile(path).ok); }();
        return path;
    }
    void writeFile(const QString &name, const QByteArray &data)
    {
        QFile f(m_dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

private Q_SLOTS:
    void importResultsAndExitStatuses()
    {
        LoggerFileGenerator::Options o;
        o.deviceType = "TQ152";
        o.channels = 2;
        o.records = 30;
        const QString good = generate(o, "TQ152_a.csv");
        writeFile("empty.csv", "");
        const QString db = m_dir.filePath("cli.sqlite");

        // An unknown logger without --register is not imported: exit 1 with the reason.
        Run r = cli({"import", "--db", db, good});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.out, QString("TQ152_a.csv: Anulowano\n"));
        QVERIFY(r.err.contains("--register"));

        r = cli({"import", "--db", db, "--register", "--crc", "--report", m_dir.filePath("r.txt"), good});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(r.out.startsWith("TQ152_a.csv: Importowano 60 rekordów; Wierszy z niepoprawną sumą kontrolną: 0"));
        QFile report(m_dir.filePath("r.txt"));
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QByteArray text = report.readAll();
        QVERIFY(text.startsWith("Raport sprawdzenia pliku: "));
        QVERIFY(text.contains("Importowano 60 rekordów\r\n"));

        // One file without an identification record spoils the run's status, not the other file.
        r = cli({"import", "--db", db, good, m_dir.filePath("empty.csv")});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.out.count('\n'), 2);
        QVERIFY(r.out.contains("empty.csv: Anulowano"));

        QCOMPARE(cli({"import", "--db", db}).code, 2);                              // no file
        QCOMPARE(cli({"import", "--bogus", good}).code, 2);                          // unknown option
        QCOMPARE(cli({"import", "--db", m_dir.filePath("no/such/dir/x.sqlite"), good}).code, 2); // "Brak bazy"
    }

    void verification()
    {
        LoggerFileGenerator::Options o;
        o.channels = 1;
        o.records = 5;
        o.wrongChecksumAt = {2};
        o.lfOnly = true;
        QByteArray data;
        {
            const QString path = generate(o, "v.csv");
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            data = f.readAll();
        }
        // An empty line inside the file is a format error with the text "File"; lines count from 0.
        QList<QByteArray> lines = data.split('\n');
        lines.insert(1, QByteArray());
        writeFile("v2.csv", lines.join('\n'));
        const VerificationResult res = FileVerifier::verify(m_dir.filePath("v2.csv"));
        QCOMPARE(res.formatErrors, 1);
        QCOMPARE(res.checksumErrors, 1);
        QCOMPARE(res.problems.first(), QString("Wiersz:1 - Nieprawidłowy format (File)"));
        // The identification record is line 0, the empty line 1, so the third measurement is line 4.
        QVERIFY2(res.problems.last().startsWith("Wiersz:4 (Zdarzenie nr:"), qPrintable(res.problems.last()));

        Run r = cli({"verify", "--report", m_dir.filePath("v.txt"), m_dir.filePath("v2.csv")});
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.contains("Znaleziono błędy:"));
        QVERIFY(QFile::exists(m_dir.filePath("v.txt")));
        o.wrongChecksumAt.clear();
        r = cli({"verify", generate(o, "clean.csv")});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains("Plik poprawny"));
        QCOMPARE(cli({"verify", m_dir.filePath("missing.csv")}).code, 2);
    }
};

QTEST_GUILESS_MAIN(TestImportCli)
#include "tst_importcli.moc"
