/*
 * Builds the options group with one box per restriction and keeps the controls registered for each
 * restriction on or off to match. A control is usable only while its box is clear and no scheduled
 * download runs; addControl and applyRestriction both work that out from the box and
 * m_scheduleRunning. Boxes and control lists are indexed by the integer value of the restriction,
 * 0 to 3. A click goes through restrictionClicked to the controls and then to the store. build()
 * has to run before anything that uses the buttons.
 */
#include "ui/restrictioncommands.h"

#include "core/admin/passworddigest.h"
#include "core/app/userstore.h"
#include "ui/modaldialogs.h"
#include "ui/tfmain.h"
#include "ui/tfpasscheck.h"
#include "ui/tfsecure.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

using admin::Restriction;

namespace {

void setEnabled(QObject *control, bool enabled)
{
    // QWidget and QAction each have their own setEnabled and no common base that offers it, hence
    // the two casts. An object of another type is left alone.
    if (auto *w = qobject_cast<QWidget *>(control))
        w->setEnabled(enabled);
    else if (auto *a = qobject_cast<QAction *>(control))
        a->setEnabled(enabled);
}

} // namespace

RestrictionCommands::RestrictionCommands(TfMain *main) : QObject(main), m_main(main)
{}

void RestrictionCommands::build()
{
    auto *group = new QGroupBox(tr("Ograniczenia dostępu"));
    auto *layout = new QVBoxLayout(group);
    const struct
    {
        Restriction r;
        const char *name;
    } boxes[] = {{Restriction::DeleteData, "ChBxDeleteMeas"},
                 {Restriction::ImportFile, "ChBxWczytywaniezpliku"},
                 {Restriction::LanDownload, "ChbxPobieraniePrzezLAN"},
                 {Restriction::DatabaseFile, "ChbxKopiazapasowa"}};
    for (const auto &b : boxes) {
        auto *box = new QCheckBox(admin::restrictionCaption(b.r), group);
        box->setObjectName(QString::fromLatin1(b.name));
        box->setEnabled(false);
        // clicked fires for the user only, not for setChecked, so readRestrictions can fill the
        // boxes without each one triggering a save. r is copied because b ends with the loop.
        connect(box, &QCheckBox::clicked, this, [this, r = b.r] { restrictionClicked(r); });
        m_boxes[int(b.r)] = box;
        layout->addWidget(box);
    }
    m_lock = new QPushButton(tr("Odblokuj zmiany"), group);
    m_lock->setObjectName(QStringLiteral("BtnZmienOgraniczenia"));
    m_lock->setEnabled(false);
    connect(m_lock, &QPushButton::clicked, this, &RestrictionCommands::WlaczOgraniczeniaExecute);
    m_password = new QPushButton(tr("Zmień hasło"), group);
    m_password->setObjectName(QStringLiteral("BtnZmienHaslo"));
    connect(m_password, &QPushButton::clicked, this, &RestrictionCommands::ZmienHasloExecute);
    layout->addWidget(m_lock, 0, Qt::AlignLeft);
    layout->addWidget(m_password, 0, Qt::AlignLeft);
    m_main->addOptionsGroup(group);

    if (auto *load = m_main->findChild<QAction *>(QStringLiteral("BtnWczytajplik")))
        addControl(Restriction::ImportFile, load);
    if (auto *lan = m_main->findChild<QAction *>(QStringLiteral("BtnLAN")))
        addControl(Restriction::LanDownload, lan);
    readRestrictions();
}

void RestrictionCommands::addControl(Restriction r, QObject *control)
{
    m_controls[int(r)].append(control);
    // Controls may be registered before build() has made the boxes. A missing box counts as clear
    // here, and readRestrictions applies the real state later.
    setEnabled(control, !m_scheduleRunning && !(m_boxes[int(r)] && m_boxes[int(r)]->isChecked()));
}

void RestrictionCommands::readRestrictions()
{
    QString problem;
    const admin::RestrictionSet set = admin::AccessRestrictions::load(&problem);
    if (!problem.isEmpty())
        ModalDialogs::warning(m_main, QStringLiteral("Kelvara"), problem);
    for (int i = 0; i < 4; ++i) {
        m_boxes[i]->setChecked(set.isOn(Restriction(i)));
        applyRestriction(Restriction(i));
    }
    m_locked = true;
    // Written back normalised: a value that was not valid becomes "everything restricted". A
    // store that cannot be read takes no write (and was reported above).
    admin::AccessRestrictions::save(set);
    const bool hasPassword = admin::PasswordDigest::hasPassword();
    // Without a password the boxes cannot be unlocked; the button stays off until
    // ZmienHasloExecute has set one.
    m_lock->setEnabled(hasPassword);
    m_password->setText(hasPassword ? tr("Zmień hasło") : tr("Ustaw hasło"));
}

void RestrictionCommands::applyRestriction(Restriction r)
{
    // The two reasons are combined afresh on each call, so the end of a schedule run does not
    // switch on a control whose box is ticked.
    const bool off = m_scheduleRunning || m_boxes[int(r)]->isChecked();
    for (QObject *control : m_controls[int(r)])
        setEnabled(control, !off);
}

void RestrictionCommands::setScheduleRunning(bool running)
{
    m_scheduleRunning = running;
    for (int r = 0; r < 4; ++r)
        if (m_boxes[r])
            applyRestriction(Restriction(r));
}

void RestrictionCommands::restrictionClicked(Restriction r)
{
    applyRestriction(r);
    admin::RestrictionSet set;
    // The stored set is replaced as a whole, so the other three boxes are collected along with the
    // clicked one.
    for (int i = 0; i < 4; ++i)
        set.set(Restriction(i), m_boxes[i]->isChecked());
    if (!admin::AccessRestrictions::save(set))
        ModalDialogs::warning(m_main, QStringLiteral("Kelvara"), UserStore::writeFailure());
}

bool RestrictionCommands::refused(Restriction r) const
{
    // Asked afresh: another program may have set the lock, or the store may have become unreadable.
    const QString why = admin::AccessRestrictions::refusal(r);
    if (why.isEmpty())
        return false;
    ModalDialogs::warning(m_main, QStringLiteral("Kelvara"), why);
    return true;
}

void RestrictionCommands::WlaczOgraniczeniaExecute()
{
    // The password is asked for in both directions, for locking as well as unlocking. Only the
    // boxes follow m_locked; the restricted controls keep their state.
    TfPassCheck prompt(m_main);
    ModalDialogs::exec(prompt);
    if (!prompt.accepted())
        return;
    m_locked = !m_locked;
    m_lock->setText(m_locked ? tr("Odblokuj zmiany") : tr("Zablokuj zmiany"));
    for (QCheckBox *box : m_boxes)
        box->setEnabled(!m_locked);
}

void RestrictionCommands::ZmienHasloExecute()
{
    // The enabled state of the lock button doubles as the record that a password exists.
    TfSecure dialog(m_lock->isEnabled(), m_main);
    if (ModalDialogs::exec(dialog) != QDialog::Accepted)
        return;
    m_lock->setEnabled(true);
    m_password->setText(tr("Zmień hasło"));
}
