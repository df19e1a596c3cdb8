#pragma once
#include "core/app/jobcontext.h"
#include "core/lan/protocolengine.h"
#include "core/logfile/channelgridrow.h"

#include <QDialog>

#include <functional>
#include <memory>

class ConnectionBox;
class QPushButton;

namespace lan {
class TcpNamesRequest;
}

// "Pobierz nazwy kanałów": reads a logger's channel names and units over the network into the
// device edit dialog's channel rows. UDP "NamesRd" or the TCP request, as DeviceTransport says;
// the same connection configurations and histories as the LAN download window, read only.
// Closes as soon as a reply came; stays open when none came.
class TfNamesFromDevice : public QDialog
{
    Q_OBJECT
public:
    // rows: the edit dialog's channel rows; they are filled only from a reply long enough
    // for every row.
    TfNamesFromDevice(const app::JobContext &context, ChannelGridRows &rows, QWidget *parent = nullptr);
    ~TfNamesFromDevice() override;

    lan::ProtocolEngine &engine() { return m_engine; }
    ConnectionBox *connection() const { return m_box; }
    // True once a reply filled the rows.
    bool filled() const { return m_filled; }

    // Shows a message; tests replace it.
    std::function<void(const QString &)> inform;

    void BtnListClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void take(const QString &text);
    void finish();

    app::JobContext m_context;
    ChannelGridRows &m_rows;
    lan::ProtocolEngine m_engine;
    std::unique_ptr<lan::TcpNamesRequest> m_tcp;
    ConnectionBox *m_box;
    QPushButton *m_list;
    bool m_filled = false;
    bool m_finished = false;
};
