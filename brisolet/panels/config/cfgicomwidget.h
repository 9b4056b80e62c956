#pragma once
// The receiver's three network data ports ICOM1 to ICOM3: each is disabled, or carries its
// transport protocol, IP address and port number. A change writes the three lines together.

#include "frame/cfgbasewidget1.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

class cfgICOMwidget : public CfgBaseWidget1
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit cfgICOMwidget(QWidget *parent = nullptr, QTextBrowser *editor = nullptr);
    ~cfgICOMwidget() override;

public slots:
    void onSetCfg();
    void onUpdateBuffer(QByteArray data) override;

public:
    // Takes one port's line; the controls change only when the whole listing was good.
    bool parseReply(QString line) override;

protected:
    void applyRead() override;
    void requestReset() override;

private:
    struct PortControls
    {
        QCheckBox *enabled = nullptr;
        QComboBox *protocol = nullptr;
        QLineEdit *address = nullptr;
        QLineEdit *port = nullptr;
    };
    struct PortRead
    {
        bool listed = false;
        bool enabled = false;
        QString protocol;
        QString address;
        QString port;
    };

    std::array<PortControls, 3> m_ports{};
    std::array<PortRead, 3> m_read{};
    QString m_command;
};
