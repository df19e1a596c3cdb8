/*
 * Asks a logger for its channel names and fills the channel rows with the answer. A click takes
 * the target from the connection box and, by the program-wide device transport, sends the request
 * through the window's own UDP engine or a separate TCP request object. Both routes pass the reply
 * text to take(), which accepts the dialog or, on a short reply, leaves it open for another try.
 * Closing by any result runs finish() once, which stores the box's selection and stops the
 * traffic.
 */
#include "ui/tfnamesfromdevice.h"

#include "core/app/appcontext.h"
#include "core/app/tinifileplus.h"
#include "core/lan/connectionconfigs.h"
#include "core/lan/lansettings.h"
#include "core/lan/tcpnamesrequest.h"
#include "core/logfile/channelnamesfile.h"
#include "ui/modaldialogs.h"
#include "ui/tflan.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

TfNamesFromDevice::TfNamesFromDevice(const app::JobContext &context, ChannelGridRows &rows, QWidget *parent)
    : QDialog(parent), m_context(context), m_rows(rows)
{
    setObjectName(QStringLiteral("TfNamesFromDevice"));
    setWindowTitle(tr("Pobierz nazwy kanałów"));
    m_engine.setLocalPort(lan::LanSettings::fromConfig(m_context.config, m_context.folders).localPort);
    auto *layout = new QVBoxLayout(this);
    m_box = new ConnectionBox(m_context.folders.dataFolder, *m_context.config, this);
    layout->addWidget(m_box);
    auto *buttons = new QHBoxLayout;
    m_list = new QPushButton(tr("&Pobierz nazwy"), this);
    m_list->setObjectName(QStringLiteral("BtnList"));
    auto *cancel = new QPushButton(tr("A&nuluj"), this);
    cancel->setObjectName(QStringLiteral("Button1"));
    buttons->addStretch(1);
    buttons->addWidget(m_list);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    inform = [this](const QString &text) { ModalDialogs::warning(this, QStringLiteral("Kelvara"), text); };
    // Forwards through the member at call time, so replacing inform later also redirects the box's
    // messages.
    m_box->inform = [this](const QString &text) { inform(text); };
    // The edited target may be another logger, so the engine must not go on with the previous
    // one's password.
    connect(m_box, &ConnectionBox::targetEdited, this, [this] { m_engine.resetPassword(); });
    connect(m_list, &QPushButton::clicked, this, &TfNamesFromDevice::BtnListClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(&m_engine, &lan::ProtocolEngine::notice, this,
            [this](const lan::EngineNotice &what) { inform(what.text()); });
    connect(&m_engine, &lan::ProtocolEngine::namesReceived, this, [this](const QString &text) { take(text); });
    // Undoes the busy state of a UDP request that brought no names; a reply goes through take()
    // instead.
    const auto ready = [this] {
        QApplication::restoreOverrideCursor();
        m_list->setEnabled(true);
    };
    connect(&m_engine, &lan::ProtocolEngine::noReply, this, ready);
    connect(&m_engine, &lan::ProtocolEngine::operationFailed, this, ready);
}

// Covers a window destroyed without done() or closeEvent() having run.
TfNamesFromDevice::~TfNamesFromDevice()
{
    m_engine.close();
}

void TfNamesFromDevice::BtnListClick()
{
    const lan::ParsedTarget target = m_box->target();
    if (!target.ok()) {
        inform(lan::EngineNotice::of(target.error).text());
        if (target.error == lan::TargetError::BadPort)
            m_list->setEnabled(true);
        return;
    }
    switch (AppContext::instance().deviceTransport) {
    case DeviceTransport::None:
        return;
    case DeviceTransport::Udp:
        // The busy state is entered only if the engine took the request; otherwise the button
        // stays usable.
        if (m_engine.namesRequest(target.target)) {
            m_list->setEnabled(false);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        return;
    case DeviceTransport::Tcp:
        m_tcp = std::make_unique<lan::TcpNamesRequest>();
        m_tcp->setTimings(m_engine.timings());
        connect(m_tcp.get(), &lan::TcpNamesRequest::namesReceived, this, [this](const QString &text) { take(text); });
        connect(m_tcp.get(), &lan::TcpNamesRequest::connectFailed, this, [this](const QString &text) { inform(text); });
        connect(m_tcp.get(), &lan::TcpNamesRequest::noAnswer, this, [this] {
            inform(lan::EngineNotice{lan::EngineNotice::Kind::NoReply, {}, 0}.text());
        });
        connect(m_tcp.get(), &lan::TcpNamesRequest::finished, this, [this] {
            QApplication::restoreOverrideCursor();
            m_list->setEnabled(true);
        });
        // Handlers and busy state are in place before start(), so even a signal sent from inside
        // it is handled and undone.
        m_list->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_tcp->start(target.target.host, target.target.port);
        return;
    }
}

void TfNamesFromDevice::take(const QString &text)
{
    // Only the channel rows are filled; a reply too short for them leaves them as they were,
    // and the window stays open for another try.
    m_filled = ChannelNamesFile::fillFromNames(lan::textLines(text), m_rows);
    // Qt stacks override cursors, so the loop empties the stack before a message shows. The one
    // pushed by a TCP click is popped here, and the restore in the finished handler then does
    // nothing.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (!m_filled) {
        m_list->setEnabled(true);
        inform(tr("Odpowiedź urządzenia jest niepełna: brak nazw wszystkich kanałów"));
        return;
    }
    accept();
}

// QDialog::closeEvent() on a visible dialog calls reject(), which leads to done(), so one close
// can arrive here twice; the flag lets only the first through.
void TfNamesFromDevice::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_box->storeSelection();
    if (m_tcp)
        m_tcp->abort();
    m_engine.close();
}

void TfNamesFromDevice::closeEvent(QCloseEvent *event)
{
    finish();
    QDialog::closeEvent(event);
}

// Both accept() and reject() end here, so the clean-up precedes either result.
void TfNamesFromDevice::done(int result)
{
    finish();
    QDialog::done(result);
}
