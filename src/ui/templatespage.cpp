/*
 * Edits the report's header and footer templates and hands the chosen ones to the chart. Both
 * halves of the page run the same code on a Side, whose head flag picks the settings keys and the
 * chart fields. The constructor builds the widgets; startUp() must follow to fill lists and
 * editors from the stores and the configuration. A choice in a list goes to chosen(), which stores
 * the position, loads the text into the editor and calls show() for the chart. show() reads the
 * template from the store, so typing in the editor does not by itself change the report.
 */
#include "ui/templatespage.h"

#include "core/app/appcontext.h"
#include "core/app/settingskeys.h"
#include "core/report/reportchart.h"
#include "ui/accessnames.h"
#include "ui/modaldialogs.h"
#include "ui/settingsbinding.h"
#include "ui/tfedittemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

// Each Side gets its flag and its store here, so the template folders in AppContext must be set
// before the page is made. The widget pointers stay null until build().
TemplatesPage::TemplatesPage(ReportChart *chart, std::function<void()> changed, QWidget *parent)
    : QWidget(parent), m_chart(chart),
      m_changed(std::move(changed)), m_head{true, TemplateStore(AppContext::instance().folders.headTemplateFolder())},
      m_foot{false, TemplateStore(AppContext::instance().folders.footTemplateFolder())}
{
    build(m_head, tr("Nagłówek"), tr("Pokaż nagłówek"));
    //: The footer template printed at the foot of reports
    build(m_foot, tr("Stopka"), tr("Pokaż stopkę"));
    m_head.memo->setAccessibleName(tr("Treść nagłówka"));
    m_foot.memo->setAccessibleName(tr("Treść stopki"));
    AccessNames::name(m_head.list, tr("Szablon nagłówka"));
    AccessNames::name(m_foot.list, tr("Szablon stopki"));
    m_head.memo->setObjectName(QStringLiteral("MemoHead"));
    m_foot.memo->setObjectName(QStringLiteral("MemoFoot"));
    m_head.list->setObjectName(QStringLiteral("cmBxHead"));
    m_foot.list->setObjectName(QStringLiteral("cmBxFoot"));

    // The caller's string is written only when the dialog is accepted; on false it is untouched.
    askName = [this](QString *name) {
        TfEditTemplate dlg(this);
        if (ModalDialogs::exec(dlg) != QDialog::Accepted)
            return false;
        *name = dlg.name();
        return true;
    };
    confirmDelete = [this](const QString &name) {
        QMessageBox box(QMessageBox::Question, tr("Potwierdź usunięcie szablonu"),
                        tr("Usunąć szablon") + QLatin1Char(' ') + name + QLatin1Char('?'), QMessageBox::NoButton, this);
        QPushButton *yes = box.addButton(tr("&Tak"), QMessageBox::YesRole);
        box.addButton(tr("&Nie"), QMessageBox::NoRole);
        ModalDialogs::exec(box);
        // Leaving the box any other way than by the Yes button counts as a refusal.
        return box.clickedButton() == yes;
    };
}

// The group boxes are not put in a layout of the page: resizeEvent() gives them their geometry.
void TemplatesPage::build(Side &side, const QString &caption, const QString &showCaption)
{
    side.box = new QGroupBox(caption, this);
    auto *l = new QVBoxLayout(side.box);
    side.memo = new QPlainTextEdit(side.box);
    side.memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    side.memo->setTabChangesFocus(true); // Tab moves on to the buttons, as everywhere else
    side.memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    side.memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l->addWidget(side.memo, 1);
    auto *row = new QHBoxLayout;
    side.list = new QComboBox(side.box);
    side.list->setToolTip(tr("Wybierz szablon"));
    side.list->setMinimumWidth(160);
    row->addWidget(side.list);
    auto *bSave = new QPushButton(tr("Zapisz"), side.box);
    auto *bSaveAs = new QPushButton(tr("Zapisz jako"), side.box);
    auto *bDelete = new QPushButton(tr("Usuń"), side.box);
    row->addWidget(bSave);
    row->addWidget(bSaveAs);
    row->addWidget(bDelete);
    side.show = new QCheckBox(showCaption, side.box);
    row->addWidget(side.show);
    row->addStretch(1);
    l->addLayout(row);

    // The slots keep a pointer to the Side. It stays valid because both sides are members of the
    // page, and the connections end with the page.
    Side *s = &side;
    connect(side.list, &QComboBox::activated, this, [this, s](int i) { chosen(*s, i); });
    connect(bSave, &QPushButton::clicked, this, [this, s] { save(*s); });
    connect(bSaveAs, &QPushButton::clicked, this, [this, s] { saveAs(*s); });
    connect(bDelete, &QPushButton::clicked, this, [this, s] { remove(*s); });
    // Unlike toggled, clicked is not emitted by setChecked(), so startUp() can set the box without
    // writing the key back.
    connect(side.show, &QCheckBox::clicked, this, [this, s](bool on) {
        const Keys::Flag &k = s->head ? Keys::PokazNaglowek : Keys::PokazStopke;
        SettingsBinding::guardedWrite(this, [&] { AppContext::instance().config->write(k, on); });
    });
}

void TemplatesPage::startUp()
{
    const TinifilePlus &ini = *AppContext::instance().config;
    // Both stores are started before the loop asks them for names and texts.
    m_head.store.startUp(tr("Nagłówek"), QStringLiteral("head1.txt"));
    m_foot.store.startUp(tr("Stopka"), QStringLiteral("footer1.txt"));
    for (Side *s : {&m_head, &m_foot}) {
        const int stored = ini.read(s->head ? Keys::NaglowekNr : Keys::StopkaNr);
        // The stored position goes through validIndex() before it selects anything. If the list
        // ends up with no selection, the editor is left alone and show() gives the chart no text.
        fillList(*s, s->store.validIndex(stored));
        if (s->list->currentIndex() >= 0) {
            bool exists = false;
            const QStringList lines = s->store.load(s->list->currentText(), &exists);
            if (exists)
                s->memo->setPlainText(lines.join(QLatin1Char('\n')));
        }
        s->show->setChecked(ini.read(s->head ? Keys::PokazNaglowek : Keys::PokazStopke));
        // Comes last because show() reads both the list's selection and the check box.
        show(*s);
    }
}

// Selecting by code does not emit activated, so a refill neither stores the position nor loads a
// text. Callers that need this call chosen() afterwards, as saveAs() and remove() do.
void TemplatesPage::fillList(Side &side, int index)
{
    m_filling = true;
    side.list->clear();
    side.list->addItems(side.store.names());
    side.list->setCurrentIndex(index);
    m_filling = false;
}

// Loads the selected template again and sets the chart's title or footer from it. With the box off
// or nothing selected the store is not asked and the chart gets an empty list. The callback runs
// even when the block ends up hidden, so that hiding it reaches the report too.
void TemplatesPage::show(Side &side)
{
    bool exists = false;
    QStringList lines;
    if (side.show->isChecked() && side.list->currentIndex() >= 0)
        lines = side.store.load(side.list->currentText(), &exists);
    const bool visible = side.show->isChecked() && exists;
    if (side.head) {
        m_chart->title = lines;
        m_chart->titleVisible = visible;
    } else {
        m_chart->footer = lines;
        m_chart->footerVisible = visible;
    }
    if (m_changed)
        m_changed();
}

void TemplatesPage::ShowHead()
{
    show(m_head);
}

void TemplatesPage::ShowFoot()
{
    show(m_foot);
}

void TemplatesPage::chosen(Side &side, int index)
{
    if (m_filling || index < 0)
        return;
    // A failed write is reported, but the template is still loaded and shown.
    SettingsBinding::guardedWrite(
        this, [&] { AppContext::instance().config->write(side.head ? Keys::NaglowekNr : Keys::StopkaNr, index); });
    bool exists = false;
    const QStringList lines = side.store.load(side.list->itemText(index), &exists);
    if (exists)
        side.memo->setPlainText(lines.join(QLatin1Char('\n')));
    show(side); // hides the block when its check box is off
}

// Turns the editor's text into lines and drops one empty last line: "a", "b" and a final line
// break split into three parts and give two lines. An empty editor splits into one empty string
// and so gives an empty list.
static QStringList memoLines(const QPlainTextEdit *memo)
{
    QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void TemplatesPage::save(Side &side)
{
    // Without a selection there is no template name to save under.
    if (side.list->currentIndex() < 0)
        return;
    try {
        side.store.save(side.list->currentText(), memoLines(side.memo));
    } catch (const std::exception &) {
        ModalDialogs::critical(this, tr("Błąd"),
                               tr("Nie można zapisać pliku") + QStringLiteral(": ")
                                   + side.store.fileOf(side.list->currentText()));
    }
}

void TemplatesPage::saveAs(Side &side)
{
    QString name;
    // An unset askName counts as cancelling, and so does an empty name.
    if (!askName || !askName(&name) || name.isEmpty())
        return;
    try {
        const int index = side.store.saveAs(name, memoLines(side.memo));
        // The refill comes first because chosen() looks up the template's name in the list by this
        // index.
        fillList(side, index);
        chosen(side, index);
    } catch (const std::exception &) {
        ModalDialogs::critical(this, tr("Błąd"),
                               tr("Nie można zapisać pliku") + QStringLiteral(": ") + side.store.fileOf(name));
    }
}

void TemplatesPage::remove(Side &side)
{
    const QString name = side.list->currentText();
    if (side.list->currentIndex() < 0 || !confirmDelete || !confirmDelete(name))
        return;
    if (side.store.remove(name)) {
        // Selects what validIndex(0) offers after the removal. When that is negative there is
        // nothing to load, and the stored position stays as it was.
        const int index = side.store.validIndex(0);
        fillList(side, index);
        if (index >= 0)
            chosen(side, index);
    }
}

void TemplatesPage::storeOnClose()
{
    TinifilePlus &ini = *AppContext::instance().config;
    // A list without a selection has index -1, which is stored as 0.
    ini.write(Keys::NaglowekNr, m_head.list->currentIndex() < 0 ? 0 : m_head.list->currentIndex());
    ini.write(Keys::StopkaNr, m_foot.list->currentIndex() < 0 ? 0 : m_foot.list->currentIndex());
}

void TemplatesPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Leaves a gap of 14 between the boxes. At height 500 each is 250 - 7 = 243 high, and the
    // footer runs from 243 + 14 = 257 to 500.
    const int h = int(std::lround(height() / 2.0)) - 7;
    m_head.box->setGeometry(0, 0, width(), h);
    m_foot.box->setGeometry(0, h + 14, width(), h);
}
