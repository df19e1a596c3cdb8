#pragma once
#include "core/logfile/channelgridrow.h"
#include "core/logfile/devicedescription.h"
#include "core/logfile/importprompts.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QTableWidget;

// "Znaleziono nowy identyfikator": the registration of a logger the database does not know.
// The user names the device and its channels, gives each channel a unit and a colour.
class TfNewPoint : public QDialog
{
    Q_OBJECT
public:
    // devicesXml: the product folder's "devices.xml"; problems reading it are shown at once.
    TfNewPoint(const QString &deviceType, qint64 id, int channelCount, const QString &devicesXml,
               QWidget *parent = nullptr);

    // Proposes the default names: from the type's description, from the logger's names file on a
    // removable volume, or (for network loggers) later through fillUDPChannelNames.
    void NamesLoad();
    // Names received from the logger: name 1, unit 1, ..., name N, unit N, device name.
    void fillUDPChannelNames(const QStringList &names);

    // The colour each channel starts with (the import proposes colours no stored channel has);
    // a channel without one gets its default colour.
    void setProposedColors(const QList<int> &colors);

    QString deviceName() const;
    ChannelGridRows rows() const;
    ImportPrompts::Registration registration() const;
    QTableWidget *grid() const { return m_grid; }
    QLineEdit *deviceNameEdit() const { return m_name; }

    void accept() override;

Q_SIGNALS:
    // A network logger's names are to be requested over UDP (false) or TCP (true).
    void namesRequested(bool tcp);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setRows(const ChannelGridRows &rows);
    void pickColor(int row, int column);
    void setColorCell(int row, int color);
    int proposedColor(int row) const;

    static constexpr int RowHeight = 27;

    QString m_deviceType;
    std::optional<DeviceDescription> m_node;
    QLineEdit *m_name = nullptr;
    QTableWidget *m_grid = nullptr;
    bool m_colorsSet = false;
    QList<int> m_colors;
};
