#pragma once
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QPushButton;
class TinifilePlus;

#include "core/lan/loggertarget.h"

namespace lan {
class ConnectionConfigs;
}

// The configuration selector with "Zapisz", "Zapisz jako" and "Usuń", and the address and port
// fields with their histories: shared by the LAN download window and the channel-names window.
class ConnectionBox : public QWidget
{
    Q_OBJECT
public:
    ConnectionBox(const QString &dataFolder, TinifilePlus &config, QWidget *parent);
    ~ConnectionBox() override;

    QComboBox *configs() const { return m_configs; }
    QComboBox *address() const { return m_address; }
    QComboBox *port() const { return m_port; }
    QPushButton *saveButton() const { return m_save; }
    // The logger the address and port fields name, or why they name none.
    lan::ParsedTarget target() const;

    // Adds a typed address or port (not one picked from the list, not one already there) to
    // its history and rewrites "ip.txt"/"udp.txt".
    void rememberTyped();
    // [Konfiguracja] "cfgLan" := the selector's text; a failure is shown.
    void storeSelection();
    // The same, throwing IniWriteError, for a caller that writes more with it.
    void writeSelection();
    // "Zapisz": the address and port into the selected configuration; true when stored.
    bool save();
    // "Zapisz jako": asks a name (the prompt filled in with suggestion) and stores the address
    // and port under it as a new configuration, which is selected; true when stored.
    bool saveAs(const QString &suggestion = QString());
    void removeSelected();

    // Shows a message; tests replace it.
    std::function<void(const QString &)> inform;
    // The name prompt of "Zapisz jako", filled in with a suggestion; empty result: cancelled.
    // Tests replace it.
    std::function<QString(const QString &suggestion)> askName;

Q_SIGNALS:
    // The address or port was edited: the logger's password is asked again.
    void targetEdited();

private:
    void load(const QString &name);
    QString namePrompt(const QString &suggestion);
    bool fieldsFilled();

    QString m_dataFolder;
    TinifilePlus &m_config;
    std::unique_ptr<lan::ConnectionConfigs> m_store;
    QComboBox *m_configs;
    QComboBox *m_address;
    QComboBox *m_port;
    QPushButton *m_save;
    bool m_addressPicked = false;
    bool m_portPicked = false;
};
