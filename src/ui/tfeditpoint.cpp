#include "ui/tfeditpoint.h"

#include "core/admin/deviceedit.h"
#include "core/app/appcontext.h"
#include "core/db/database.h"
#include "core/logfile/devicetypes.h"
#include "core/logfile/registrationdefaults.h"
#include "ui/channellimitscolumns.h"
#include "ui/modaldialogs.h"
#include "ui/namesfiledialog.h"
#include "ui/reasondialog.h"
#include "ui/tfnamesfromdevice.h"
#include "ui/windowposition.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The designed height, for the stored position's defaults; the real height follows the rows.
constexpr int DesignedHeight = 200;
// The buttons stand this far below the grid.
constexpr int ButtonsBelowGrid = 12;
// Between the names label and its two buttons.
constexpr int NamesButtonGap = 10;

QTableWidgetItem *readOnlyItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

TfEditPoint::TfEditPoint(Database &db, qint64 deviceId, const QString &nodeText, QWidget *parent)
    : QDialog(parent), m_db(db), m_deviceId(deviceId)
{
    setObjectName(QStringLiteral("fEditPoint"));
    setWindowTitle(tr("Edytuj") + QLatin1Char(' ') + nodeText);
    auto *layout = new QVBoxLayout(this);
    auto *nameRow = new QHBoxLayout;
    auto *nameLabel = new QLabel(tr("&Nazwa urządzenia"), this);
    nameRow->addWidget(nameLabel);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("LblDeviceName"));
    nameLabel->setBuddy(m_name);
    nameRow->addWidget(m_name, 1);
    layout->addLayout(nameRow);
    m_grid = new QTableWidget(0, 4, this);
    m_grid->setObjectName(QStringLiteral("grdCh"));
    m_grid->setAccessibleName(tr("Kanały urządzenia"));
    ChannelGrid::setUp(m_grid, RowHeight);
    m_limits = std::make_unique<ChannelLimitsColumns>(m_grid);
    layout->addWidget(m_grid);
    layout->addSpacing(ButtonsBelowGrid - layout->spacing());

    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(tr("&OK"), this);
    m_ok->setObjectName(QStringLiteral("BtnOK"));
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(tr("&Anuluj"), this);
    cancel->setObjectName(QStringLiteral("BtnAnuluj"));
    m_namesLabel = new QLabel(tr("Pobierz nazwy kanałów:"), this);
    //: Button: take the channel names from a names file
    m_fromFile = new QPushButton(tr("z &pliku"), this);
    m_fromFile->setObjectName(QStringLiteral("BtnZPliku"));
    m_fromFile->setToolTip(tr("Nazwy i jednostki kanałów z pliku nazw rejestratora"));
    m_fromLan = new QPushButton(tr("przez &LAN"), this);
    m_fromLan->setObjectName(QStringLiteral("BtnPrzezLAN"));
    m_fromLan->setToolTip(tr("Nazwy i jednostki kanałów odczytane z rejestratora w sieci"));
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    buttons->addSpacing(2 * NamesButtonGap);
    buttons->addWidget(m_namesLabel);
    buttons->addSpacing(NamesButtonGap - buttons->spacing());
    buttons->addWidget(m_fromFile);
    buttons->addSpacing(NamesButtonGap - buttons->spacing());
    buttons->addWidget(m_fromLan);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_fromFile, &QPushButton::clicked, this, &TfEditPoint::loadNamesFromFile);
    connect(m_fromLan, &QPushButton::clicked, this, &TfEditPoint::loadNamesFromDevice);
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == ColColour)
            editColour(row);
    });

    QString error;
    const std::optional<admin::DeviceFields> device = admin::DeviceEdit(db).load(deviceId, &error);
    if (!device) {
        if (!error.isEmpty())
            ModalDialogs::critical(parent, tr("Błąd"), error);
        return;
    }
    m_name->setText(device->name);
    for (const admin::ChannelFields &c : device->channels) {
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        m_rowids << c.rowid;
        m_grid->setItem(row, ColNumber, readOnlyItem(QString::number(row + 1)));
        m_grid->setItem(row, ColName, new QTableWidgetItem(c.name));
        m_grid->setItem(row, ColUnit, new QTableWidgetItem(c.unit));
        // Not typed: the cell's click chooses the colour.
        m_grid->setItem(row, ColColour, readOnlyItem(RegistrationDefaults::colorText(c.color)));
    }
    // Limits that cannot be read are shown as such and left alone; the rest of the device can
    // still be edited.
    if (const QString limitsError = m_limits->load(db, m_rowids); !limitsError.isEmpty())
        ModalDialogs::warning(parent, tr("Błąd"), limitsError);
    const QString type = device->type;
    m_loaded = true;
    AppContext &ctx = AppContext::instance();
    ctx.currentDeviceType = type;

    // The names buttons only for a type whose logger keeps a names file; the description's
    // network family decides how the names window asks the logger.
    bool namesFile = false;
    if (const auto desc =
            DeviceTypes::FindDeviceNode(ctx.folders.productFolder + QStringLiteral("devices.xml"), type)) {
        namesFile = desc->hasNamesFile;
        m_namesFile = desc->namesFile;
        if (desc->hasEthernet)
            ctx.deviceTransport = desc->ethernet == QLatin1String("UDP") ? DeviceTransport::Udp : DeviceTransport::Tcp;
    }
    m_namesLabel->setVisible(namesFile);
    m_fromFile->setVisible(namesFile);
    m_fromLan->setVisible(namesFile);
}

TfEditPoint::~TfEditPoint() = default;

void TfEditPoint::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        placeOnScreen();
    }
}

void TfEditPoint::placeOnScreen()
{
    // One row height for every channel and the header; a screen too short for all of them
    // leaves the grid scrolling and the buttons reachable.
    ChannelGrid::fitToScreen(this, m_grid, RowHeight, 4);
    setFixedSize(DesignedWidth, sizeHint().height());
    // The stored left (centred when none is stored); the dialog is always centred vertically,
    // since its height follows the number of channels. It is not sizeable, and a stored
    // maximised state means nothing to it.
    const QRect area = availableArea(this);
    int left = (area.width() - width()) / 2;
    if (const TinifilePlus *ini = AppContext::instance().config.get()) {
        const StoredPlacement p =
            placementFor(*ini, objectName(), area.size(), size(), DesignedWidth, DesignedHeight, false);
        if (!p.maximised)
            left = p.geometry.left();
    }
    const QMargins frame = frameMargins(this);
    const int top = area.top() + (area.height() - height() - frame.top() - frame.bottom()) / 2 + frame.top();
    setGeometry(fittedToArea(QRect(area.left() + left, top, width(), height()), area, frame));
}

void TfEditPoint::editColour(int row)
{
    ChannelGrid::pickColour(m_grid, row, this);
}

bool TfEditPoint::save()
{
    if (const QString wrong = m_limits->check(); !wrong.isEmpty()) {
        ModalDialogs::warning(this, tr("Błąd"), wrong);
        return false;
    }
    admin::DeviceFields device;
    device.id = m_deviceId;
    device.name = m_name->text();
    for (int row = 0; row < m_rowids.size(); ++row) {
        const auto text = [&](int col) { return m_grid->item(row, col) ? m_grid->item(row, col)->text() : QString(); };
        device.channels.append(
            {m_rowids[row], text(ColName), text(ColUnit), RegistrationDefaults::parseColorText(text(ColColour), 255)});
    }
    // Cancelling the reason stores nothing and leaves the dialog open with what was typed.
    std::optional<QString> reason;
    if (!ReasonDialog::ask(this, &reason))
        return false;
    admin::DeviceEdit edit(m_db);
    edit.setReason(reason);
    QString error = edit.save(device);
    if (error.isEmpty())
        error = m_limits->save(m_db);
    if (!error.isEmpty()) {
        ModalDialogs::critical(this, tr("Błąd"), error);
        return false;
    }
    return true;
}

void TfEditPoint::loadNamesFromFile()
{
    // The folder of the file chosen is where the file dialog starts next time. The dialog
    // itself gets the normal cursor.
    class RememberingPicker : public NamesFileDialog
    {
    public:
        using NamesFileDialog::NamesFileDialog;
        QString pickNamesFile(const QString &folder, const QString &preselected) override
        {
            QGuiApplication::restoreOverrideCursor();
            const QString path = NamesFileDialog::pickNamesFile(folder, preselected);
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            if (!path.isEmpty())
                chosenFolder = QFileInfo(path).absolutePath();
            return path;
        }
        QString chosenFolder;
    };

    AppContext &ctx = AppContext::instance();
    if (m_namesFile.isEmpty())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString folder =
        ctx.config ? ctx.config->readString(Keys::EditPointPath, ctx.folders.archiveFolder) : ctx.folders.archiveFolder;
    ChannelGridRows rows = NamesFileDialog::rowsFromTable(m_grid);
    RememberingPicker picker(this);
    NamesLoader().load(m_namesFile, folder, rows, &picker);
    NamesFileDialog::rowsToTable(rows, m_grid);
    if (!picker.chosenFolder.isEmpty() && ctx.config) {
        try {
            ctx.config->write(Keys::EditPointPath, picker.chosenFolder);
        } catch (const std::exception &e) {
            ModalDialogs::warning(this, tr("Błąd"), QString::fromUtf8(e.what()));
        }
    }
    QGuiApplication::restoreOverrideCursor();
}

void TfEditPoint::loadNamesFromDevice()
{
    AppContext &ctx = AppContext::instance();
    // The window fills a copy of the rows; the grid takes them only from a complete reply.
    ChannelGridRows rows = NamesFileDialog::rowsFromTable(m_grid);
    TfNamesFromDevice window(app::JobContext{ctx.folders, ctx.config.get(), &m_db}, rows, this);
    ModalDialogs::exec(window);
    if (window.filled())
        NamesFileDialog::rowsToTable(rows, m_grid);
}
