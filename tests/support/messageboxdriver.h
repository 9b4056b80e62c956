#pragma once
// Answers every message box that shows, for tests: the boxes run nested event loops, so a timer is
// the only way in. Keeps the text of each box it answered.

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

class MessageWidget;

class MessageBoxDriver : public QObject
{
public:
    explicit MessageBoxDriver(bool accept = true, int periodMs = 20);

    void setAccept(bool accept) { m_accept = accept; }
    // Called with each box just before it is answered.
    void setInspector(std::function<void(MessageWidget *)> inspector) { m_inspector = std::move(inspector); }

    QStringList texts() const { return m_texts; }
    int answered() const { return m_texts.size(); }
    void clear() { m_texts.clear(); }

private:
    void answerShownBoxes();

    QTimer m_timer;
    bool m_accept;
    std::function<void(MessageWidget *)> m_inspector;
    QStringList m_texts;
};
