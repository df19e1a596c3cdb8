/*
 * Asks for the reason of a change and keeps a per-user list of the reasons given. ask() builds the
 * dialog with the configured rule, runs it, and on acceptance returns the reason and stores it
 * through remember(), from where offered() fills the next dialog. The OK button and accept() share
 * one test, acceptable(), so they cannot disagree.
 */
#include "ui/reasondialog.h"

#include "core/app/appcontext.h"
#include "core/app/userstore.h"
#include "core/audit/reasonrule.h"
#include "ui/accessnames.h"
#include "ui/modaldialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The per-user list of the reasons given before, latest first.
const QString GivenKey = QStringLiteral("auditreasons");
// Enough to find the usual few again without the list growing with every typo.
constexpr int GivenKept = 20;

// A function and not a constant, so that the texts are translated at the time of each call.
QStringList usualReasons()
{
    return {ReasonDialog::tr("Błędny pomiar"), ReasonDialog::tr("Test czujnika"),
            ReasonDialog::tr("Czujnik przeniesiony"), ReasonDialog::tr("Koniec badania"),
            ReasonDialog::tr("Dane testowe")};
}

} // namespace

ReasonDialog::ReasonDialog(bool required, QWidget *parent) : QDialog(parent), m_required(required)
{
    setObjectName(QStringLiteral("fReason"));
    setWindowTitle(tr("Powód zmiany"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(required ? tr("&Powód (wymagany, zapisywany w dzienniku zmian):")
                                      : tr("&Powód (zapisywany w dzienniku zmian):"),
                             this);
    layout->addWidget(label);
    m_reason = new QComboBox(this);
    m_reason->setObjectName(QStringLiteral("CbReason"));
    m_reason->setEditable(true);
    // Typed text stays in the edit field only; the list of reasons grows through remember(), after
    // the dialog is accepted.
    m_reason->setInsertPolicy(QComboBox::NoInsert);
    m_reason->addItems(offered());
    // Filling an empty box selects its first entry. Clearing the selection afterwards makes the
    // user choose a reason instead of confirming one by accident.
    m_reason->setCurrentIndex(-1);
    m_reason->setMinimumWidth(360);
    AccessNames::name(m_reason, tr("Powód"));
    label->setBuddy(m_reason);
    layout->addWidget(m_reason);

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("BtnOK"));
    QPushButton *cancel = buttons->addButton(tr("&Anuluj"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnAnuluj"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ReasonDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    const auto update = [this] { m_ok->setEnabled(acceptable()); };
    connect(m_reason, &QComboBox::currentTextChanged, this, update);
    // The signal comes only with a change of text, so the first state of OK is set by hand: off
    // when a reason is required, as the field starts empty.
    update();
    m_reason->setFocus();
}

// *reason is written only on acceptance; after a cancel it holds what the caller put there.
bool ReasonDialog::ask(QWidget *parent, std::optional<QString> *reason)
{
    ReasonDialog dialog(audit::ReasonRule::required(AppContext::instance().config.get()), parent);
    if (ModalDialogs::exec(dialog) != QDialog::Accepted)
        return false;
    *reason = dialog.reason();
    if (*reason)
        remember(**reason);
    return true;
}

// A usual reason that the user has already given appears once, at its place among the given ones.
QStringList ReasonDialog::offered()
{
    QStringList list = UserStore::value(GivenKey).toStringList();
    for (const QString &usual : usualReasons())
        if (!list.contains(usual))
            list << usual;
    return list;
}

std::optional<QString> ReasonDialog::reason() const
{
    return audit::ReasonRule::kept(m_reason->currentText());
}

void ReasonDialog::accept()
{
    if (acceptable())
        QDialog::accept();
}

bool ReasonDialog::acceptable() const
{
    // Without the requirement an empty field is accepted too, and reason() may then hold no value.
    return !m_required || reason().has_value();
}

void ReasonDialog::remember(const QString &reason)
{
    QStringList given = UserStore::value(GivenKey).toStringList();
    // Removing before prepending moves a repeated reason to the front instead of doubling it: A,
    // B, C with B given again becomes B, A, C. A 21st different reason pushes out the oldest.
    given.removeAll(reason);
    given.prepend(reason);
    while (given.size() > GivenKept)
        given.removeLast();
    // A reason not remembered is only not offered next time; the change itself went through.
    UserStore::setValue(GivenKey, given);
}
