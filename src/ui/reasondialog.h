#pragma once
#include <QDialog>
#include <QStringList>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

// Asks why records are deleted or changed, for the audit trail. The reason is picked from the
// usual ones (and those this user gave before) or typed. OK stays off while a reason is required
// and none is given; "Anuluj" calls the whole operation off.
class ReasonDialog : public QDialog
{
    Q_OBJECT
public:
    ReasonDialog(bool required, QWidget *parent = nullptr);

    // Asks with the rule of the current configuration. False when the user cancelled; otherwise
    // *reason is the reason as the entry keeps it (none when none was given and none is needed).
    static bool ask(QWidget *parent, std::optional<QString> *reason);

    // The reasons offered: those the user gave, latest first, then the usual ones.
    static QStringList offered();

    QComboBox *reasonBox() const { return m_reason; }
    QPushButton *okButton() const { return m_ok; }
    std::optional<QString> reason() const;

    // Refused, as OK is, while a required reason is missing.
    void accept() override;

private:
    bool acceptable() const;
    static void remember(const QString &reason);

    bool m_required;
    QComboBox *m_reason;
    QPushButton *m_ok;
};
