/*
 * Builds the dialog that registers a logger: a device name field and a four-column channel grid.
 * The constructor looks up the device type's description and keeps it in m_node, NamesLoad
 * proposes names from it, and registration() collects what the cells hold in the end. For a
 * network logger NamesLoad only emits namesRequested, and the names come in later through
 * fillUDPChannelNames. The colour cells stay blank until the first showEvent; from then on
 * m_colorsSet makes setRows and setProposedColors write them at once.
 */
#include "ui/tfnewpoint.h"

#include "core/app/appcontext.h"
#include "core/logfile/channelnamesfile.h"
#include "core/logfile/devicetypes.h"
#include "core/logfile/registrationdefaults.h"
#include "ui/channelgriddelegate.h"
#include "ui/modaldialogs.h"
#include "ui/namesfiledialog.h"
#include "ui/windowposition.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using Col = ChannelGridDelegate::Column;
// All four must lie in 0 to 3: the loops below create items for just those columns and then use
// item() without a null check.
constexpr int ColNumber = Col::ColNumber;
constexpr int ColName = Col::ColName;
constexpr int ColUnit = Col::ColUnit;
constexpr int ColColor = Col::ColColour;

// One text serves both as the default for the key and as the result when no configuration is
// loaded, so the error messages can be built in either case.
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
    // Override cursors stack, so this needs its one restore at the end of the constructor. Every
    // branch below falls through to it; an early return added in between would leave the busy
    // cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Pierwszy import danych pomiarowych dla urządzenia: "), this));
    auto *idLabel = new QLabel(deviceType + QStringLiteral(" ID=") + QString::number(id), this);
    QFont bold = idLabel->font();
    bold.setBold(true);
    idLabel->setFont(bold);
    layout->addWidget(idLabel);
    auto *nameRow = new QHBoxLayout;
    auto *nameLabel = new QLabel(tr("&Nazwa urządzenia"), this);
    nameRow->addWidget(nameLabel);
    m_name = new QLineEdit(deviceType, this);
    m_name->setObjectName(QStringLiteral("EdtName"));
    nameLabel->setBuddy(m_name);
    nameRow->addWidget(m_name, 1);
    layout->addLayout(nameRow);
    layout->addWidget(new QLabel(tr("Nadaj kanałom własne nazwy i przypisz jednostki lub pozostaw domyślne"), this));

    m_grid = new QTableWidget(channelCount, 4, this);
    m_grid->setObjectName(QStringLiteral("sGrdChannels"));
    m_grid->setAccessibleName(tr("Kanały urządzenia"));
    ChannelGrid::setUp(m_grid, RowHeight);
    // A new QTableWidget has null items. Giving every cell one here lets rows(), accept() and
    // registration() read the cells unchecked.
    for (int r = 0; r < channelCount; ++r) {
        for (int c = 0; c < 4; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem);
        // Without the editable flag nobody can type into the number and colour cells; a colour
        // changes by a click, which goes to pickColor.
        m_grid->item(r, ColNumber)->setFlags(Qt::ItemIsEnabled);
        m_grid->item(r, ColColor)->setFlags(Qt::ItemIsEnabled);
        m_grid->item(r, ColNumber)->setText(QString::number(r + 1));
    }
    connect(m_grid, &QTableWidget::cellClicked, this, &TfNewPoint::pickColor);
    layout->addWidget(m_grid, 1);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("&Anuluj"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfNewPoint::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfNewPoint::reject);
    layout->addWidget(buttons);

    // The type's description; the dialog opens whatever happens here.
    if (!QFileInfo::exists(devicesXml)) {
        ModalDialogs::warning(this, tr("Błąd"), tr("Brak pliku konfiguracyjnego:") + QLatin1Char(' ') + devicesXml);
    } else {
        QFile f(devicesXml);
        // A file that cannot be opened counts as a failed load, and findInXml can raise the same
        // flag. The last branch, no node but no failure either, therefore means that the file was
        // read and does not describe this type.
        bool loadFailed = !f.open(QIODevice::ReadOnly);
        if (!loadFailed)
            m_node = DeviceTypes::findInXml(f.readAll(), deviceType, &loadFailed);
        if (loadFailed)
            ModalDialogs::warning(this, tr("Błąd"),
                                  tr("Błąd w pliku konfiguracyjnym:") + QLatin1Char(' ') + devicesXml
                                      + QStringLiteral("\n\n") + tr("Przeinstaluj program lub sprawdź aktualizacje na ")
                                      + vendorSite());
        else if (!m_node)
            ModalDialogs::warning(this, tr("Błąd"),
                                  tr("W pliku XML nie znaleziono informacji dla typu urządznia:") + QLatin1Char(' ')
                                      + deviceType + QStringLiteral("\n\n") + tr("Sprawdź aktualizacje programu na ")
                                      + vendorSite());
    }
    QApplication::restoreOverrideCursor();
}

// Makes the grid exactly as long as the list. Added rows start with null items, so these are
// created before use, while existing items are reused. After the first show the colours are
// written here too, since added rows would otherwise stay blank.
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
            setColorCell(r, proposedColor(r));
}

// Reads the cells back, so the result includes what the user typed. The colour is not part of a
// row; registration() reads it separately.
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
    // Without a description there is no telling where names come from, so the grid stays as it is.
    if (!m_node)
        return;
    const AppContext &ctx = AppContext::instance();
    try {
        if (m_node->hasNamesFile) {
            // The placeholders go in before the transport is looked at, so a network logger shows
            // them until its reply comes. With three channels they are "Kanał 1" to "Kanał 3" with
            // empty units.
            ChannelGridRows placeholders;
            for (int n = 1; n <= m_grid->rowCount(); ++n)
                placeholders << ChannelGridRow{QString::number(n), tr("Kanał") + QLatin1Char(' ') + QString::number(n),
                                               QString()};
            setRows(placeholders);
            switch (ctx.deviceTransport) {
            case DeviceTransport::None: {
                // The loader works on a copy: if it throws, the grid still holds the placeholders.
                // On success its return value becomes the device name.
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
            // m_node is known to be set here, so the parsed description is passed on by pointer.
            // The rows are in the grid before the collected messages appear, each in a warning of
            // its own.
            setRows(RegistrationDefaults::defaultRows(m_deviceType, m_grid->rowCount(), QString(),
                                                      ctx.folders.deviceCfgFolder + QStringLiteral("translation.txt"),
                                                      ctx.helpLanguage(), &messages, &*m_node));
            for (const QString &m : messages)
                ModalDialogs::warning(this, tr("Błąd"), m);
        }
    } catch (const std::exception &e) {
        // Proposing names is a convenience: the dialog stays open for the user to type them,
        // and says why no names were proposed.
        ModalDialogs::warning(this, tr("Błąd"),
                              tr("Nie udało się zaproponować nazw kanałów: %1").arg(QString::fromUtf8(e.what())));
    }
}

void TfNewPoint::fillUDPChannelNames(const QStringList &names)
{
    ChannelGridRows current = rows();
    const int n = int(current.size());
    // N channels need 2N names and units plus the device name at index 2N: for four channels at
    // least nine entries, with the device name at index 8. A shorter reply changes nothing, so the
    // grid is never half filled.
    if (names.size() < 2 * n + 1)
        return;
    ChannelNamesFile::fillFromNames(names, current);
    setRows(current);
    m_name->setText(names.at(2 * n));
}

// The cell's text is the only place where the chosen colour is kept; registration() parses it back
// into a number.
void TfNewPoint::setColorCell(int row, int color)
{
    // The grid's delegate shows the cell in its colour.
    m_grid->item(row, ColColor)->setText(RegistrationDefaults::colorText(color));
}

void TfNewPoint::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The set-up runs at the first show only, so hiding and showing the dialog again keeps picked
    // colours and the window's place. Proposals set before that are simply picked up here.
    if (!m_colorsSet) {
        m_colorsSet = true;
        for (int r = 0; r < m_grid->rowCount(); ++r)
            setColorCell(r, proposedColor(r));
        // One row height for every channel and the header row, so that all channels show
        // without scrolling where the screen has room.
        ChannelGrid::fitToScreen(this, m_grid, RowHeight, 5);
        // Centring uses the dialog's present size, so it comes after the sizing: a parent centred
        // at (800, 500) and a 600 x 400 dialog give a top left of (501, 301). fitOnScreen goes
        // last because a parent near the screen's edge could push the dialog over it.
        if (parentWidget())
            move(parentWidget()->window()->geometry().center() - rect().center());
        fitOnScreen(this);
    }
}

void TfNewPoint::setProposedColors(const QList<int> &colors)
{
    m_colors = colors;
    // Before the first show it is enough to keep the list, as showEvent writes the cells from it.
    if (m_colorsSet)
        for (int r = 0; r < m_grid->rowCount(); ++r)
            setColorCell(r, proposedColor(r));
}

int TfNewPoint::proposedColor(int row) const
{
    // Rows count from 0, default colours from 1. With two proposals, row 1 takes the second one
    // and row 2 falls back to defaultColor(3).
    return m_colors.value(row, RegistrationDefaults::defaultColor(row + 1));
}

void TfNewPoint::pickColor(int row, int column)
{
    if (column == ColColor)
        ChannelGrid::pickColour(m_grid, row, this);
}

void TfNewPoint::accept()
{
    // The first empty channel name stops the closing with one warning, however many are missing.
    // Units may stay empty.
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        if (m_grid->item(r, ColName)->text().isEmpty()) {
            ModalDialogs::warning(this, tr("Błąd"), tr("Wpisz nazwy nowych punktów pomiarowych."));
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
        // The cells are blank if the dialog was never shown; the proposal used then is the colour
        // that showing it would have written.
        const int color = colorText.isEmpty() ? proposedColor(r) : RegistrationDefaults::parseColorText(colorText, 255);
        reg.channels << ImportPrompts::Channel{m_grid->item(r, ColName)->text(), m_grid->item(r, ColUnit)->text(),
                                               color};
    }
    return reg;
}
