#include "ui/alarmspage.h"

#include "core/alarms/alarmstore.h"
#include "core/alarms/alarmtext.h"
#include "core/app/formats.h"
#include "core/db/database.h"
#include "core/db/databaseerror.h"
#include "core/db/databasemessages.h"
#include "core/report/reportalarms.h"
#include "ui/accessnames.h"
#include "ui/alarmsettingsdialog.h"
#include "ui/modaldialogs.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int IdRole = Qt::UserRole;

// A tree view asks for its rows' heights without the columns' widths, so wrapped text would get
// one line: this measures each cell at its column's width.
class WrappingDelegate : public QStyledItemDelegate
{
public:
    explicit WrappingDelegate(QTreeView *view) : QStyledItemDelegate(view), m_view(view) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        // A rectangle without a height counts as none, and the text would not wrap.
        o.rect = QRect(0, 0, m_view->header()->sectionSize(index.column()), 1 << 16);
        o.features |= QStyleOptionViewItem::WrapText;
        return m_view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), m_view);
    }

private:
    QTreeView *m_view;
};
} // namespace

AlarmsPage::AlarmsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AlarmsPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *bar = new QHBoxLayout;
    auto *filterLabel = new QLabel(tr("Pokaż:"), this);
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("CmBxAlarmFilter"));
    //: Filter of the alarm list: only the alarms that are still open
    m_filter->addItems({tr("Otwarte"), tr("Wszystkie")});
    filterLabel->setBuddy(m_filter);
    AccessNames::name(m_filter, tr("Pokaż alarmy"));
    m_acknowledge = new QPushButton(tr("Potwierdź"), this);
    m_acknowledge->setObjectName(QStringLiteral("BtnPotwierdz"));
    m_acknowledge->setToolTip(tr("Zapisz, że zaznaczone alarmy zostały zauważone"));
    bar->addWidget(filterLabel);
    bar->addWidget(m_filter);
    bar->addSpacing(12);
    bar->addWidget(m_acknowledge);
    bar->addStretch(1);
    m_settings = new QPushButton(tr("Ustawienia alarmów…"), this);
    m_settings->setObjectName(QStringLiteral("BtnUstawieniaAlarmow"));
    m_settings->setToolTip(tr("Alarmy e-mailem, milczące rejestratory i kanały bez nowych wartości"));
    bar->addWidget(m_settings);
    layout->addLayout(bar);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("LblAlarmError"));
    m_error->setWordWrap(true);
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_error->hide();
    layout->addWidget(m_error);
    m_emptyHint = new QLabel(this);
    m_emptyHint->setObjectName(QStringLiteral("LblAlarmEmpty"));
    m_emptyHint->setWordWrap(true);
    m_emptyHint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_emptyHint);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListAlarmy"));
    m_list->setAccessibleName(tr("Alarmy"));
    m_list->setRootIsDecorated(false);
    // Long descriptions and the times wrap inside their columns: every column fits the page.
    m_list->setWordWrap(true);
    m_list->setItemDelegate(new WrappingDelegate(m_list));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels({tr("Zgłoszony"), tr("Rejestrator"), tr("Kanał"),
                             /*: Column: the kind of alarm (limit, no new value, failed download) */ tr("Rodzaj"),
                             tr("Opis"), /*: Column: when the alarm cleared */ tr("Ustąpił"), tr("Potwierdzony")});
    // Every column fits the page at the window's smallest width: the times wrap after the date,
    // the description takes what the others leave and wraps (its whole text is also its tool
    // tip).
    QHeaderView *header = m_list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(ColText, QHeaderView::Stretch);
    header->setMinimumSectionSize(40);
    // Open alarms are in bold: the widths are those of bold text.
    QFont bold = m_list->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int pad = 16;
    const int timeWidth = std::max(metrics.horizontalAdvance(QStringLiteral("00.00.0000")),
                                   metrics.horizontalAdvance(QStringLiteral("00:00:00")))
                          + pad;
    const auto fit = [&](int column, int width) {
        const int title = header->fontMetrics().horizontalAdvance(m_list->headerItem()->text(column)) + pad;
        m_list->setColumnWidth(column, std::max(width, title));
    };
    fit(ColRaised, timeWidth);
    fit(ColCleared, timeWidth);
    fit(ColLogger, 80);
    fit(ColChannel, 75);
    fit(ColKind, 80);
    fit(ColAcknowledged, timeWidth + 10);
    // A column's new width gives its rows new heights, once the resizing is over.
    m_relayout.setSingleShot(true);
    connect(&m_relayout, &QTimer::timeout, m_list, &QTreeWidget::doItemsLayout);
    connect(header, &QHeaderView::sectionResized, &m_relayout, qOverload<>(&QTimer::start));
    layout->addWidget(m_list, 1);
    // The settings are seldom wanted: they come after the list, and "Potwierdź" stays one
    // Shift+Tab from it.
    QWidget::setTabOrder(m_list, m_settings);

    m_timer.setInterval(RefreshMs);
    connect(&m_timer, &QTimer::timeout, this, &AlarmsPage::refresh);
    connect(m_filter, &QComboBox::currentIndexChanged, this, &AlarmsPage::refresh);
    connect(m_acknowledge, &QPushButton::clicked, this, &AlarmsPage::acknowledgeSelected);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &AlarmsPage::updateButton);
    connect(m_settings, &QPushButton::clicked, this, [this] { AlarmSettingsDialog::run(this); });
    updateButton();
}

QString AlarmsPage::readError() const
{
    return m_error->isHidden() ? QString() : m_error->text();
}

void AlarmsPage::refresh()
{
    const QList<qint64> selected = selectedIds();
    m_alarms.clear();
    m_error->clear();
    m_error->hide();
    if (m_db && m_db->isOpen()) {
        try {
            // A database that never kept alarms is shown empty, not given the alarm tables.
            if (report::hasAlarmLog(m_db->connection()))
                m_alarms = alarms::AlarmStore(m_db->connection())
                               .list(m_filter->currentIndex() == ShowOpen ? alarms::AlarmStore::Filter::Open
                                                                          : alarms::AlarmStore::Filter::All);
        } catch (const std::exception &e) {
            m_error->setText(db::errorText(e, tr("Odczyt alarmów")));
            m_error->show();
        }
    }
    fill(selected);
    int count = 0;
    for (const alarms::Alarm &a : std::as_const(m_alarms))
        count += a.open() && !a.acknowledged.isValid();
    m_openUnacknowledged = count;
    Q_EMIT openUnacknowledgedChanged(count);
}

void AlarmsPage::fill(const QList<qint64> &selected)
{
    m_list->clear();
    const QChar mark = Formats::decimalMark();
    for (const alarms::Alarm &a : std::as_const(m_alarms)) {
        QString acknowledged;
        if (a.acknowledged.isValid())
            acknowledged = a.acknowledgedBy + QStringLiteral(", ") + Formats::dateTime(a.acknowledged);
        // An open alarm says so in its "cleared" column, and stands out in bold.
        //: Shown instead of the end time of an alarm that has not cleared yet
        const QString cleared = a.open() ? tr("trwa") : Formats::dateTime(a.cleared);
        auto *item = new QTreeWidgetItem(QStringList{Formats::dateTime(a.raised), a.deviceName, a.channelName,
                                                     alarms::AlarmText::kindName(a.kind),
                                                     alarms::AlarmText::describe(a, mark), cleared, acknowledged});
        item->setData(0, IdRole, a.id);
        item->setToolTip(ColText, item->text(ColText));
        if (a.open()) {
            QFont bold = m_list->font();
            bold.setBold(true);
            for (int c = 0; c < ColumnCount; ++c)
                item->setFont(c, bold);
        }
        m_list->addTopLevelItem(item);
        if (selected.contains(a.id))
            item->setSelected(true);
    }
    m_emptyHint->setText(
        (m_filter->currentIndex() == ShowOpen ? tr("Brak otwartych alarmów.") : tr("Brak alarmów.")) + QLatin1Char(' ')
        + tr("Limity alarmowe kanałów ustawia się w kolumnach limitów okna edycji urządzenia (menu „Urządzenia” → "
             "„Edytuj dane”) albo poleceniem kelvara-cli device limits; e-mail i pozostałe ustawienia: "
             "przycisk „Ustawienia alarmów…”."));
    m_emptyHint->setVisible(m_alarms.isEmpty());
    updateButton();
}

QList<qint64> AlarmsPage::selectedIds() const
{
    QList<qint64> ids;
    for (const QTreeWidgetItem *item : m_list->selectedItems())
        ids << item->data(0, IdRole).toLongLong();
    return ids;
}

void AlarmsPage::updateButton()
{
    bool any = false;
    for (const QTreeWidgetItem *item : m_list->selectedItems())
        any = any || item->text(ColAcknowledged).isEmpty();
    m_acknowledge->setEnabled(any);
}

bool AlarmsPage::acknowledgeSelected()
{
    if (!m_db || !m_db->isOpen())
        return false;
    const QString user = alarms::AlarmStore::currentUser();
    bool ok = true;
    try {
        alarms::AlarmStore store(m_db->connection());
        for (const QTreeWidgetItem *item : m_list->selectedItems()) {
            if (!item->text(ColAcknowledged).isEmpty())
                continue;
            // False: acknowledged meanwhile (another workstation); the reading below shows by whom.
            store.acknowledge(item->data(0, IdRole).toLongLong(), user, QDateTime::currentDateTime());
        }
    } catch (const std::exception &e) {
        ok = false;
        const QString text = db::errorText(e, tr("Potwierdzenie alarmu"));
        if (m_messages)
            m_messages->showError(tr("Błąd"), text);
        else
            ModalDialogs::critical(this, tr("Błąd"), text);
    }
    refresh();
    return ok;
}

void AlarmsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refresh();
    m_timer.start();
}

void AlarmsPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
}
