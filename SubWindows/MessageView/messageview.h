#pragma once
// The message window (window id 7): hosts the message-view library's tree beside its page stack,
// shows the chosen message in its title, tells the library the main receiver's family and feeds
// it the main receiver's (or the replay's) bytes through its collector, directly or queued as the
// library asks.

#include "qcustomwindow.h"

#include <QByteArray>
#include <QMetaObject>
#include <QString>
#include <memory>

class MessScrollArea;
class MessageviewThread;
class QSplitter;
class Tamberly;

class MessageView : public QCustomWindow
{
    Q_OBJECT

public:
    static constexpr int WindowId = 7;

    explicit MessageView(QWidget *parent = nullptr);
    // Stops the collector, then deletes the library object (which removes its pages).
    ~MessageView() override;

    // Builds the content around the library; language code "CN" or "EN". Called once.
    void initModule(const QString &language);
    MessageviewThread *getMessageviewThread() const { return m_collector.get(); }
    // Re-makes the feed from the collector to the library: 1 automatic, 2 direct, else unchanged.
    void changeSingalSlotMode(int mode);

    Tamberly *library() const { return m_tamberly.get(); }
    QString baseTitle() const { return m_baseTitle; }

signals:
    void windowHided(int id);
    void retranslate();
    void sendCurRecIndex(int index);

public slots:
    // The main receiver's family (an eRecType value); every value is passed on.
    void onUpdateMsgList(int recType);
    // Replayed bytes, appended to the collector in the caller's thread.
    void onUpdateBuffer(QByteArray ba);
    void onCloseWindow() override;
    void onRetranslateUI() override;

private:
    void connectFeed(Qt::ConnectionType type);

    std::unique_ptr<MessageviewThread> m_collector;
    std::unique_ptr<Tamberly> m_tamberly;
    QSplitter *m_splitter = nullptr;
    MessScrollArea *m_scrollArea = nullptr;
    QString m_baseTitle;
    QMetaObject::Connection m_feed;
};
