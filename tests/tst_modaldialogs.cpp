// The route every dialog of the windows takes, as the window tests rely on it: each dialog is
// handed to the test's answerer once, shown and modal, and its answer is the dialog's result.
#include "support/dialoganswerer.h"
#include "ui/modaldialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TestModalDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Dialogs opened one after the other, each where the last one was on the stack, are each
    // answered: a poll that remembered the last dialog's address left the second one waiting.
    void dialogsInARowAreEachAnswered()
    {
        QStringList seen;
        int next = 0;
        const QList<QMessageBox::StandardButton> clicks{QMessageBox::Yes, QMessageBox::No, QMessageBox::Yes};
        DialogAnswerer answer([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            QVERIFY(box->isVisible());
            QVERIFY(box->isModal());
            QCOMPARE(QApplication::activeModalWidget(), box);
            seen << box->text();
            box->button(clicks.at(next++))->click();
        });
        QList<QMessageBox::StandardButton> answers;
        for (const QString text : {"pierwsze", "drugie", "trzecie"})
            answers << ModalDialogs::question(nullptr, QStringLiteral("Kelvara"), text);
        QCOMPARE(seen, (QStringList{"pierwsze", "drugie", "trzecie"}));
        QCOMPARE(answers, clicks);
    }

    // An answer posted for later (a queued click) reaches a dialog left open: it runs its loop.
    void anAnswerPostedForLaterArrives()
    {
        DialogAnswerer answer([](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QTimer::singleShot(0, box->button(QMessageBox::Retry), &QPushButton::click);
        });
        QCOMPARE(ModalDialogs::warning(nullptr, QStringLiteral("Kelvara"), QStringLiteral("tekst"),
                                       QMessageBox::Retry | QMessageBox::Cancel),
                 QMessageBox::Retry);
    }

    // A dialog opened by the answer to another is answered too, and the outer one still gets its
    // own answer afterwards.
    void aDialogOpenedWhileAnsweringIsAnswered()
    {
        QStringList seen;
        DialogAnswerer answer([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            seen << box->text();
            if (box->text() == QStringLiteral("zewnętrzne"))
                ModalDialogs::information(box, QStringLiteral("Kelvara"), QStringLiteral("wewnętrzne"));
            box->button(QMessageBox::Ok)->click();
        });
        QCOMPARE(ModalDialogs::information(nullptr, QStringLiteral("Kelvara"), QStringLiteral("zewnętrzne")),
                 QMessageBox::Ok);
        QCOMPARE(seen.join(QLatin1Char('|')), QStringLiteral("zewnętrzne|wewnętrzne"));
    }

    // The file choices start where they are told and give back what was chosen, or nothing.
    void fileChoicesStartThereAndGiveTheChoice()
    {
        QTemporaryDir dir;
        const QString proposed = dir.filePath(QStringLiteral("raport.csv"));
        QString startedIn, startName;
        bool choose = true;
        DialogAnswerer answer([&](QWidget *w) {
            auto *d = qobject_cast<QFileDialog *>(w);
            QVERIFY(d);
            startedIn = d->directory().absolutePath();
            if (choose)
                DialogAnswerer::chooseFile(*d, dir.filePath(QStringLiteral("inny.csv")));
            else
                d->close();
        });
        QCOMPARE(ModalDialogs::saveFileName(nullptr, QStringLiteral("Zapisz"), proposed, QStringLiteral("CSV (*.csv)")),
                 dir.filePath(QStringLiteral("inny.csv")));
        QCOMPARE(startedIn, QDir(dir.path()).absolutePath());
        choose = false;
        QCOMPARE(ModalDialogs::openFileName(nullptr, QStringLiteral("Otwórz"), dir.path(), QString()), QString());
    }
};

QTEST_MAIN(TestModalDialogs)
#include "tst_modaldialogs.moc"
