/*
 * Asks for a template name in a small dialog, passing the text through TemplateStore::filterName
 * as the user edits it and refusing to accept an empty result. The caller reads name() once the
 * dialog has been accepted.
 */
#include "ui/tfedittemplate.h"

#include "core/report/templatestore.h"
#include "ui/modaldialogs.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

TfEditTemplate::TfEditTemplate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fEditTemplate"));
    setWindowTitle(tr("Nazwa szablonu"));
    auto *l = new QVBoxLayout(this);
    auto *label = new QLabel(tr("&Nowa nazwa szablonu"), this);
    l->addWidget(label);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("EdtName"));
    label->setBuddy(m_edit);
    m_edit->setPlaceholderText(tr("Podaj nazwę szablonu"));
    l->addWidget(m_edit);
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString kept = TemplateStore::filterName(text);
        if (kept != text) {
            // setText below moves the cursor to the end, so its place is worked out first: the old
            // position less the characters dropped before it. With the cursor at 3 and one of the
            // three characters to its left dropped, it becomes 3 - (3 - 2) = 2.
            const int pos = m_edit->cursorPosition()
                            - int(text.left(m_edit->cursorPosition()).size()
                                  - TemplateStore::filterName(text.left(m_edit->cursorPosition())).size());
            // setText does not emit textEdited, so this handler is not entered a second time.
            m_edit->setText(kept);
            m_edit->setCursorPosition(pos);
        }
    });
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("&Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("&Anuluj"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfEditTemplate::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfEditTemplate::reject);
    l->addWidget(buttons);
}

QString TfEditTemplate::name() const
{
    return m_edit->text();
}

void TfEditTemplate::accept()
{
    if (m_edit->text().isEmpty()) {
        ModalDialogs::warning(this, windowTitle(), tr("Nazwa szablonu nie może być pusta"));
        return;
    }
    QDialog::accept();
}
