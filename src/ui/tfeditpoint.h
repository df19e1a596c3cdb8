#pragma once
#include "ui/channelgriddelegate.h"

#include <QDialog>

#include <memory>

class ChannelLimitsColumns;
class Database;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The device edit dialog: the device's name, and per channel its name, unit, colour and alarm
// limits. OK stores them in the database; "Anuluj" leaves it as it was. For a type whose logger keeps
// a channel-names file, the names can be taken from that file or read from the logger.
class TfEditPoint : public QDialog
{
    Q_OBJECT
public:
    using Column = ChannelGridDelegate::Column;
    static constexpr Column ColNumber = ChannelGridDelegate::ColNumber;
    static constexpr Column ColName = ChannelGridDelegate::ColName;
    static constexpr Column ColUnit = ChannelGridDelegate::ColUnit;
    static constexpr Column ColColour = ChannelGridDelegate::ColColour;
    // Every grid row (the header too) is this high.
    static constexpr int RowHeight = 26;
    // The designed width; the window is not sizeable.
    static constexpr int DesignedWidth = 666;

    TfEditPoint(Database &db, qint64 deviceId, const QString &nodeText, QWidget *parent = nullptr);
    ~TfEditPoint() override;
    // False when the device is not in the database (no dialog is then shown).
    bool loaded() const { return m_loaded; }

    QLineEdit *nameField() const { return m_name; }
    QTableWidget *grid() const { return m_grid; }
    QPushButton *fromFileButton() const { return m_fromFile; }
    QPushButton *fromLanButton() const { return m_fromLan; }
    QPushButton *okButton() const { return m_ok; }

    // The colour cell's click: opens the colour dialog.
    void editColour(int row);
    // "OK": checks the limits, then stores the fields and the changed limits. False (message
    // shown) when a limit is wrong or the database refused them.
    bool save();
    // "z pliku" and "przez LAN".
    void loadNamesFromFile();
    void loadNamesFromDevice();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void placeOnScreen();

    Database &m_db;
    qint64 m_deviceId;
    bool m_loaded = false;
    bool m_placed = false;
    QString m_namesFile;
    QList<qint64> m_rowids;
    std::unique_ptr<ChannelLimitsColumns> m_limits;
    QLineEdit *m_name;
    QTableWidget *m_grid;
    QPushButton *m_ok;
    QLabel *m_namesLabel;
    QPushButton *m_fromFile;
    QPushButton *m_fromLan;
};
