#pragma once
// SIGINT and SIGTERM as a Qt signal of the thread that made the object. The handler only writes a
// byte to a socket pair; a notifier reads it in the event loop, where stopping is safe. One object
// at a time; the default handlers come back when it goes. When no socket pair can be made, the
// signals keep their default action and end the program.

#include <QObject>

class QSocketNotifier;

class StopSignals : public QObject
{
    Q_OBJECT

public:
    explicit StopSignals(QObject *parent = nullptr);
    ~StopSignals() override;
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

signals:
    void stopRequested();

private:
    void onReadable();

    QSocketNotifier *m_notifier = nullptr;
};
