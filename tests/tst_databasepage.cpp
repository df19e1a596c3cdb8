#include "core/app/translation.h"
#include "core/db/database.h"
#include "support/recordingmessages.h"
#include "ui/databasepage.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

class TestDatabasePage : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Flattens the grid to one string per row, so a failed comparison shows whole rows. An empty
    // cell leaves two bars side by side, as in "TQ450||1".
    static QStringList rows(const QTableView *g)
    {
        const QAbstractItemModel *m = g->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // Every column is at least as wide as its caption and its widest cell: nothing is clipped.
    static void verifyNothingClipped(const QTableView *g)
    {
        const QHeaderView *h = g->horizontalHeader();
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            const QString caption = g->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(h->sectionSize(c) >= h->sectionSizeHint(c), qPrintable(caption));
            QVERIFY2(h->sectionSize(c) >= static_cast<const QAbstractItemView *>(g)->sizeHintForColumn(c),
                     qPrintable(caption));
        }
    }

private Q_SLOTS:
    void refreshFillsGridInBackground();
    void failureShowsError();
};

void TestDatabasePage::refreshFillsGridInBackground()
{
    Database db;
    QVERIFY(db.OpenBase(m_dir.filePath("page.sqlite")));
    db.exec("INSERT INTO devices VALUES (7, 'TQ450', 'Piec');"
            "INSERT INTO channels (devid, channel, name, munit) VALUES (7, 1, 'T', '°C'), (7, 2, 'pusty', '');"
            "INSERT INTO meas VALUES (1, '2024-03-01 08:00:00', 5, 1), (1, '2024-03-02 08:00:00', 5, 2)");
    DatabasePage page;
    page.setDatabase(&db);
    QTableView *g = page.grid();
    QStringList captions;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        captions << g->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(captions, (QStringList{"ID", "Kanał", "Nazwa urządzenia", "Nazwa kanału", "Typ urządzenia", "Jednostka",
                                    "Pomiarów", "Pierwszy pomiar", "Ostatni pomiar"}));
    QCOMPARE(g->model()->rowCount(), 0); // empty until "Odśwież"
    page.show();
    verifyNothingClipped(g);
    QCOMPARE(page.refreshAction()->text(), QString("Odśwież"));
    QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);

    QSignalSpy spy(&page, &DatabasePage::refreshed);
    page.refreshAction()->trigger();
    QVERIFY(page.isRefreshing());
    QCOMPARE(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
             Qt::WaitCursor);
    QVERIFY(!page.refreshAction()->isEnabled());
    page.refresh(); // a second press while running starts nothing
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(page.refreshAction()->isEnabled());
    QCOMPARE(rows(g), QStringList{"7|1|Piec|T|TQ450|°C|2|2024-03-01 08:00:00|2024-03-02 08:00:00"});
    verifyNothingClipped(g);

    // Refreshing shows what has changed since.
    db.exec("INSERT INTO meas VALUES (2, '2024-03-05 08:00:00', 5, 1)");
    page.refresh();
    QVERIFY(spy.wait(10000));
    QCOMPARE(rows(g), (QStringList{"7|1|Piec|T|TQ450|°C|2|2024-03-01 08:00:00|2024-03-02 08:00:00",
                                   "7|2|Piec|pusty|TQ450||1|2024-03-05 08:00:00|2024-03-05 08:00:00"}));
    // The times as the language writes every date: day first in Polish.
    Translation::select(QStringLiteral("pl"), QString());
    const QString first = g->model()->index(0, 7).data().toString();
    Translation::select(QStringLiteral("en"), QString());
    QCOMPARE(first, QString("01.03.2024 08:00:00"));
}

void TestDatabasePage::failureShowsError()
{
    Database db;
    QVERIFY(db.OpenBase(m_dir.filePath("gone.sqlite")));
    db.exec("DROP TABLE meas");
    RecordingMessages msgs;
    DatabasePage page;
    page.setDatabase(&db);
    page.setMessages(&msgs);
    QSignalSpy spy(&page, &DatabasePage::refreshed);
    page.refresh();
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    QCOMPARE(msgs.shown.size(), 1);
    // A recorded message is title and text joined by a bar; the text must name the dropped table.
    QVERIFY2(msgs.shown.at(0).startsWith("Błąd|") && msgs.shown.at(0).contains("meas"), qPrintable(msgs.shown.at(0)));
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TestDatabasePage)
#include "tst_databasepage.moc"
