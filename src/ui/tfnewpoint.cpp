#include "ui/tfnewpoint.h"

#include "core/app/appcontext.h"
#include "core/logfile/channelnamesfile.h"
#include "core/logfile/devicetypes.h"
#include "core/logfile/registrationdefaults.h"
#include "ui/namesfiledialog.h"
#include "ui/windowposition.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Column { ColNumber = 0, ColName = 1, ColUnit = 2, ColColor = 3 };
constexpr int MaxNameLength = 16;
constexpr int MaxTypedUnitLength = 4;

// Names are typed with at most 16 characters; units are typed (at most 4 characters) or chosen.
class ChannelDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() == ColUnit) {
            auto *box = new QComboBox(parent);
            box->setEditable(true);
            box->addItems(TfNewPoint::units());
            return box;
        }
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->setMaxLength(MaxNameLength);
        return w;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor))
            box->setCurrentText(index.data().toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            QString unit = box->currentText();
            if (!TfNewPoint::units().contains(unit))
                unit.truncate(MaxTypedUnitLength);
            model->setData(index, unit);
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    }
};

QColor fromWindowsColor(int c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int toWindowsColor(const QColor &c)
{
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

QString vendorSite()
{
    const AppContext &ctx = AppContext::instance();
    return ctx.config ? ctx.config->readString(Keys::VendorSite, QStringLiteral("www.korvan.example"))
                      : QStringLiteral("www.korvan.example");
}

} // namespace

TfNewPoint::TfNewPoint(const QString &deviceType, qint64 id, int channelCount, const QString &devicesXml,
                       QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_deviceType(deviceType)
{
    setObjectName(QStringLiteral("fNewPoint"));
    setWindowTitle(tr("Znaleziono nowy identyfikator"));
    QApplication::setOverrideCursor(Qt::WaitCursor);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Pierwszy import danych pomiarowych dla urządzenia: "), this));
    auto *idLabel = new QLabel(deviceType + QStringLiteral(" ID=") + QString::number(id), this);
    QFont bold = idLabel->font();
    bold.setBold(true);
    idLabel->setFont(bold);
    layout->addWidget(idLabel);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Nazwa urządzenia"), this));
    m_name = new QLineEdit(deviceType, this);
    m_name->setObjectName(QStringLiteral("EdtName"));
    nameRow->addWidget(m_name, 1);
    layout->addLayout(nameRow);
    layout->addWidget(new QLabel(tr("Nadaj kanałom własne nazwy i przypisz jednostki lub pozostaw domyślne"), this));

    m_grid = new QTableWidget(channelCount, 4, this);
    m_grid->setObjectName(QStringLiteral("sGrdChannels"));
    m_grid->setToolTip(tr("Kliknij i edytuj nazwę kanału lub jednostkę "));
    m_grid->setHorizontalHeaderLabels({tr("Lp"), tr("Nazwa kanału"), tr("Jednostka"), tr("Kolor")});
    m_grid->verticalHeader()->hide();
    m_grid->setItemDelegate(new ChannelDelegate(m_grid));
    m_grid->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    m_grid->setColumnWidth(ColNumber, 40);
    m_grid->setColumnWidth(ColUnit, 90);
    m_grid->setColumnWidth(ColColor, 70);
    m_grid->setMinimumWidth(460);
    m_grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_grid->verticalHeader()->setMinimumSectionSize(RowHeight);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (int r = 0; r < channelCount; ++r) {
        for (int c = 0; c < 4; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem);
        m_grid->item(r, ColNumber)->setFlags(Qt::ItemIsEnabled);
        m_grid->item(r, ColColor)->setFlags(Qt::ItemIsEnabled);
        m_grid->item(r, ColNumber)->setText(QString::number(r + 1));
    }
    connect(m_grid, &QTableWidget::cellClicked, this, &TfNewPoint::pickColor);
    layout->addWidget(m_grid, 1);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Anuluj"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfNewPoint::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfNewPoint::reject);
    layout->addWidget(buttons);

    // The type's description; the dialog opens whatever happens here.
    if (!QFileInfo::exists(devicesXml)) {
        QMessageBox::warning(this, tr("Błąd"), tr("Brak pliku konfiguracyjnego:") + QLatin1Char(' ') + devicesXml);
    } else {
        QFile f(devicesXml);
        bool loadFailed = !f.open(QIODevice::ReadOnly);
        if (!loadFailed)
            m_node = DeviceTypes::findInXml(f.readAll(), deviceType, &loadFailed);
        if (loadFailed)
            QMessageBox::warning(this, tr("Błąd"),
                                 tr("Błąd w pliku konfiguracyjnym:") + QLatin1Char(' ') + devicesXml + QStringLiteral("\n\n")
                                     + tr("Przeinstaluj program lub sprawdź aktualizacje na ") + vendorSite());
        else if (!m_node)
            QMessageBox::warning(this, tr("Błąd"),
                                 tr("W pliku XML nie znaleziono informacji dla typu urządznia:") + QLatin1Char(' ')
                                     + deviceType + QStringLiteral("\n\n") + tr("Sprawdź aktualizacje programu na ")
                                     + vendorSite());
    }
    QApplication::restoreOverrideCursor();
}

QStringList TfNewPoint::units()
{
    return {QStringLiteral("°C"), QStringLiteral("%RH"), QStringLiteral("Ohm"), QStringLiteral("l/min"),
            QStringLiteral("l/h"), QStringLiteral("Pa"), QStringLiteral("kPa"), QStringLiteral("MPa"),
            QStringLiteral("Bar"), QStringLiteral("m"), QStringLiteral("mm")};
}

void TfNewPoint::setRows(const ChannelGridRows &rows)
{
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 4; ++c)
            if (!m_grid->item(r, c))
                m_grid->setItem(r, c, new QTableWidgetItem);
        m_grid->item(r, ColNumber)->setFlags(Qt::ItemIsEnabled);
        m_grid->item(r, ColColor)->setFlags(Qt::ItemIsEnabled);
        m_grid->item(r, ColNumber)->setText(rows[r].number);
        m_grid->item(r, ColName)->setText(rows[r].name);
        m_grid->item(r, ColUnit)->setText(rows[r].unit);
    }
    if (m_colorsSet)
        for (int r = 0; r < m_grid->rowCount(); ++r)
            setColorCell(r, RegistrationDefaults::defaultColor(r + 1));
}

ChannelGridRows TfNewPoint::rows() const
{
    ChannelGridRows out;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        out << ChannelGridRow{m_grid->item(r, ColNumber)->text(), m_grid->item(r, ColName)->text(),
                              m_grid->item(r, ColUnit)->text()};
    return out;
}

QString TfNewPoint::deviceName() const
{
    return m_name->text();
}

void TfNewPoint::NamesLoad()
{
    if (!m_node)
        return;
    const AppContext &ctx = AppContext::instance();
    try {
        if (m_node->hasNamesFile) {
            ChannelGridRows placeholders;
            for (int n = 1; n <= m_grid->rowCount(); ++n)
                placeholders << ChannelGridRow{QString::number(n), tr("Kanał") + QLatin1Char(' ') + QString::number(n), QString()};
            setRows(placeholders);
            switch (ctx.deviceTransport) {
            case DeviceTransport::None: {
                ChannelGridRows rows = placeholders;
                NamesFileDialog picker(this);
                const QString network = NamesLoader().load(m_node->namesFile, QString(), rows, &picker);
                setRows(rows);
                m_name->setText(network);
                break;
            }
            case DeviceTransport::Udp:
                Q_EMIT namesRequested(false);
                break;
            case DeviceTransport::Tcp:
                Q_EMIT namesRequested(true);
                break;
            }
        } else if (m_node->hasChannelNames) {
            QStringList messages;
            setRows(RegistrationDefaults::defaultRows(m_deviceType, m_grid->rowCount(), QString(),
                                                      ctx.folders.deviceCfgFolder + QStringLiteral("translation.txt"),
                                                      ctx.helpLanguage(), &messages, &*m_node));
            for (const QString &m : messages)
                QMessageBox::warning(this, tr("Błąd"), m);
        }
    } catch (...) {
        // Proposing names is a convenience: the user can always type them.
    }
}

void TfNewPoint::fillUDPChannelNames(const QStringList &names)
{
    ChannelGridRows current = rows();
    const int n = int(current.size());
    if (names.size() < 2 * n + 1)
        return;
    ChannelNamesFile::fillFromNames(names, current);
    setRows(current);
    m_name->setText(names.at(2 * n));
}

void TfNewPoint::setColorCell(int row, int color)
{
    QTableWidgetItem *item = m_grid->item(row, ColColor);
    item->setText(RegistrationDefaults::colorText(color));
    item->setBackground(fromWindowsColor(color));
    item->setForeground(fromWindowsColor(color)); // the cell shows its colour, not its text
}

void TfNewPoint::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_colorsSet) {
        m_colorsSet = true;
        for (int r = 0; r < m_grid->rowCount(); ++r)
            setColorCell(r, RegistrationDefaults::defaultColor(r + 1));
        fitGridToScreen();
        if (parentWidget())
            move(parentWidget()->window()->geometry().center() - rect().center());
        fitOnScreen(this);
    }
}

void TfNewPoint::fitGridToScreen()
{
    // One row height for every channel and the header row, so that all channels show without
    // scrolling where the screen has room. On a short screen the grid gets what is left
    // beside the labels and buttons and scrolls its rows, so that "OK" stays reachable.
    const int wanted = (m_grid->rowCount() + 1) * RowHeight + 5;
    m_grid->setFixedHeight(wanted);
    layout()->activate();
    const QRect room = availableArea(this).marginsRemoved(frameMargins(this));
    const int overflow = sizeHint().height() - room.height();
    if (overflow > 0)
        m_grid->setFixedHeight(std::max(MinimumVisibleRows * RowHeight + 5, wanted - overflow));
    layout()->activate();
    adjustSize();
}

void TfNewPoint::pickColor(int row, int column)
{
    if (column != ColColor)
        return;
    const int current = RegistrationDefaults::parseColorText(m_grid->item(row, ColColor)->text(), 0);
    const QColor chosen = QColorDialog::getColor(fromWindowsColor(current), this);
    if (chosen.isValid())
        setColorCell(row, toWindowsColor(chosen));
}

void TfNewPoint::accept()
{
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        if (m_grid->item(r, ColName)->text().isEmpty()) {
            QMessageBox::warning(this, tr("Błąd"), tr("Wpisz nazwy nowych punktów pomiarowych."));
            return;
        }
    }
    QDialog::accept();
}

ImportPrompts::Registration TfNewPoint::registration() const
{
    ImportPrompts::Registration reg;
    reg.deviceName = deviceName();
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QString colorText = m_grid->item(r, ColColor)->text();
        const int color = colorText.isEmpty() ? RegistrationDefaults::defaultColor(r + 1)
                                              : RegistrationDefaults::parseColorText(colorText, 255);
        reg.channels << ImportPrompts::Channel{m_grid->item(r, ColName)->text(), m_grid->item(r, ColUnit)->text(), color};
    }
    return reg;
}
