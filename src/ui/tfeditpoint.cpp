#include "ui/tfeditpoint.h"

#include "core/app/appcontext.h"
#include "core/db/database.h"
#include "core/logfile/devicetypes.h"
#include "ui/namesfiledialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <SQLiteCpp/SQLiteCpp.h>
#include <optional>

namespace {

constexpr int kNameLength = 16;
constexpr int kTypedUnitLength = 4;
constexpr qint64 kDefaultColour = 255;

const QStringList &units()
{
    static const QStringList list{QStringLiteral("°C"), QStringLiteral("%RH"), QStringLiteral("Ohm"), QStringLiteral("l/min"),
                                  QStringLiteral("l/h"), QStringLiteral("Pa"), QStringLiteral("kPa"), QStringLiteral("MPa"),
                                  QStringLiteral("Bar"), QStringLiteral("m"), QStringLiteral("mm")};
    return list;
}

// Channel names are limited to 16 characters; units to 4 typed ones, although the list
// offers "l/min".
class ChannelDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() == TfEditPoint::ColUnit) {
            auto *box = new QComboBox(parent);
            box->setEditable(true);
            box->addItems(units());
            QStringList escaped;
            for (const QString &u : units())
                escaped << QRegularExpression::escape(u);
            box->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("(.{0,%1}|%2)").arg(kTypedUnitLength).arg(escaped.join('|'))), box));
            return box;
        }
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setMaxLength(kNameLength);
        return editor;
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
        if (auto *box = qobject_cast<QComboBox *>(editor))
            model->setData(index, box->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }
};

QColor toQColor(qint64 c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace

QString TfEditPoint::colourText(qint64 colour)
{
    return QStringLiteral("$") + QStringLiteral("%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// "$" marks hexadecimal digits, anything else is read as decimal.
static std::optional<qint64> parseColour(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const qint64 v = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

qint64 TfEditPoint::colourValue(const QString &text)
{
    return parseColour(text).value_or(kDefaultColour);
}

TfEditPoint::TfEditPoint(Database &db, qint64 deviceId, const QString &nodeText, QWidget *parent)
    : QDialog(parent), m_db(db), m_deviceId(deviceId)
{
    setObjectName(QStringLiteral("fEditPoint"));
    setWindowTitle(tr("Edytuj") + QLatin1Char(' ') + nodeText);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Nazwa urządzenia"), this));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("LblDeviceName"));
    layout->addWidget(m_name);
    m_grid = new QTableWidget(0, 4, this);
    m_grid->setObjectName(QStringLiteral("grdCh"));
    m_grid->setToolTip(tr("Kliknij i edytuj nazwę kanału lub jednostkę "));
    m_grid->setHorizontalHeaderLabels({tr("Lp"), tr("Nazwa kanału"), tr("Jednostka"), tr("Kolor")});
    m_grid->verticalHeader()->hide();
    m_grid->setItemDelegate(new ChannelDelegate(m_grid));
    m_grid->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    layout->addWidget(m_grid);

    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("BtnAnuluj"));
    auto *namesLabel = new QLabel(tr("Pobierz nazwy kanałów:"), this);
    m_fromFile = new QPushButton(tr("z pliku"), this);
    m_fromFile->setObjectName(QStringLiteral("BtnZPliku"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addSpacing(10);
    buttons->addWidget(namesLabel);
    buttons->addWidget(m_fromFile);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_fromFile, &QPushButton::clicked, this, &TfEditPoint::loadNamesFromFile);
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == ColColour)
            editColour(row);
    });

    QString type;
    try {
        SQLite::Statement dev(db.connection(), "SELECT name, type FROM devices WHERE \"deviceID\"=:id");
        dev.bind(":id", int64_t(deviceId));
        if (!dev.executeStep())
            return;
        m_name->setText(Database::text(dev.getColumn(0)));
        type = Database::text(dev.getColumn(1));
        SQLite::Statement ch(db.connection(), "SELECT rowid, name, munit, color FROM channels WHERE \"devid\"=:id ORDER BY rowid");
        ch.bind(":id", int64_t(deviceId));
        while (ch.executeStep()) {
            const int row = m_grid->rowCount();
            m_grid->insertRow(row);
            m_rowids << ch.getColumn(0).getInt64();
            auto *number = new QTableWidgetItem(QString::number(row + 1));
            number->setFlags(Qt::ItemIsEnabled);
            m_grid->setItem(row, ColNumber, number);
            m_grid->setItem(row, ColName, new QTableWidgetItem(Database::text(ch.getColumn(1))));
            m_grid->setItem(row, ColUnit, new QTableWidgetItem(Database::text(ch.getColumn(2))));
            const qint64 colour = ch.getColumn(3).getInt64();
            auto *c = new QTableWidgetItem(colourText(colour));
            c->setFlags(Qt::ItemIsEnabled);
            c->setBackground(toQColor(colour));
            m_grid->setItem(row, ColColour, c);
        }
    } catch (const std::exception &e) {
        QMessageBox::critical(parent, tr("Błąd"), QString::fromUtf8(e.what()));
        return;
    }
    m_loaded = true;
    AppContext &ctx = AppContext::instance();
    ctx.currentDeviceType = type;

    // The names buttons only for a type whose logger keeps a names file.
    bool namesFile = false;
    if (const auto desc = DeviceTypes::FindDeviceNode(ctx.folders.productFolder + QStringLiteral("devices.xml"), type)) {
        namesFile = desc->hasNamesFile;
        m_namesFile = desc->namesFile;
        if (desc->hasEthernet)
            ctx.deviceTransport = desc->ethernet == QLatin1String("UDP") ? DeviceTransport::Udp : DeviceTransport::Tcp;
    }
    namesLabel->setVisible(namesFile);
    m_fromFile->setVisible(namesFile);
    m_grid->setMinimumHeight(qMin(m_grid->rowCount(), 16) * 26 + 30);
    resize(520, sizeHint().height());
}

void TfEditPoint::editColour(int row)
{
    QTableWidgetItem *cell = m_grid->item(row, ColColour);
    if (!cell)
        return;
    const qint64 current = parseColour(cell->text()).value_or(0);
    const QColor chosen = QColorDialog::getColor(toQColor(current), this, tr("Kolor"));
    if (!chosen.isValid())
        return;
    const qint64 value = chosen.red() | (chosen.green() << 8) | (qint64(chosen.blue()) << 16);
    cell->setText(colourText(value));
    cell->setBackground(chosen);
}

bool TfEditPoint::save()
{
    try {
        SQLite::Database &c = m_db.connection();
        SQLite::Transaction t(c);
        SQLite::Statement dev(c, "UPDATE devices SET name=:n WHERE \"deviceID\"=:id");
        dev.bind(":n", Database::utf8(m_name->text()));
        dev.bind(":id", int64_t(m_deviceId));
        dev.exec();
        SQLite::Statement ch(c, "UPDATE channels SET name=:n, munit=:u, color=:c WHERE rowid=:r");
        for (int row = 0; row < m_rowids.size(); ++row) {
            const auto text = [&](int col) { return m_grid->item(row, col) ? m_grid->item(row, col)->text() : QString(); };
            ch.bind(":n", Database::utf8(text(ColName)));
            ch.bind(":u", Database::utf8(text(ColUnit)));
            ch.bind(":c", int64_t(colourValue(text(ColColour))));
            ch.bind(":r", int64_t(m_rowids[row]));
            ch.exec();
            ch.reset();
        }
        t.commit();
    } catch (const std::exception &e) {
        QMessageBox::critical(this, tr("Błąd"), QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void TfEditPoint::loadNamesFromFile()
{
    AppContext &ctx = AppContext::instance();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString folder = ctx.config ? ctx.config->readString(Keys::EditPointPath, ctx.folders.archiveFolder)
                                      : ctx.folders.archiveFolder;
    if (!m_namesFile.isEmpty())
        NamesFileDialog::load(m_namesFile, folder, m_grid, this);
    if (!folder.isEmpty() && ctx.config) {
        try {
            ctx.config->writeString(Keys::EditPointPath, folder);
        } catch (...) {
        }
    }
    QGuiApplication::restoreOverrideCursor();
}
