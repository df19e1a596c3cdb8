#pragma once
#include <QDialog>

class Database;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The device edit dialog: the device's name, and per channel its name, unit and colour.
// OK stores them in the database; "Anuluj" leaves it as it was.
class TfEditPoint : public QDialog
{
    Q_OBJECT
public:
    enum Column { ColNumber = 0, ColName = 1, ColUnit = 2, ColColour = 3 };

    TfEditPoint(Database &db, qint64 deviceId, const QString &nodeText, QWidget *parent = nullptr);
    // False when the device is not in the database (no dialog is then shown).
    bool loaded() const { return m_loaded; }

    QLineEdit *nameField() const { return m_name; }
    QTableWidget *grid() const { return m_grid; }
    QPushButton *fromFileButton() const { return m_fromFile; }

    // "$" and six upper-case hex digits of the colour value (00BBGGRR).
    static QString colourText(qint64 colour);
    // A "$"-hex or decimal text as a colour; a text that is no number gives 255 (red).
    static qint64 colourValue(const QString &text);
    // The colour cell's click: opens the colour dialog.
    void editColour(int row);
    // "OK": stores the fields. False (message shown) when the database refused them.
    bool save();

private:
    void loadNamesFromFile();

    Database &m_db;
    qint64 m_deviceId;
    bool m_loaded = false;
    QString m_namesFile;
    QList<qint64> m_rowids;
    QLineEdit *m_name;
    QTableWidget *m_grid;
    QPushButton *m_fromFile;
};
