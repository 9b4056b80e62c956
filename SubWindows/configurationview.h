#pragma once
// The receiver configuration window (window id 6): hosts the configuration library's item tree
// beside its page stack, passes the library's command text on as UTF-8 bytes for the main
// receiver, tells the library the main receiver's family and feeds it the main receiver's bytes
// through its collector.

#include "qcustomwindow.h"

#include <QByteArray>
#include <QScrollArea>
#include <QString>
#include <memory>

class Brisolet;
class ConfigurationThread;
class QSplitter;
class StackedWidget;

namespace Ui {
class ScrollArea;
}

// The scrolling page area; its StackedWidget becomes the library's page stack.
class ScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit ScrollArea(QWidget *parent = nullptr);
    ~ScrollArea() override;

    StackedWidget *stackedWidget() const;

private:
    Ui::ScrollArea *ui;
};

class ConfigurationView : public QCustomWindow
{
    Q_OBJECT

public:
    static constexpr int WindowId = 6;

    explicit ConfigurationView(QWidget *parent = nullptr);
    // Stops the collector, then deletes the library object.
    ~ConfigurationView() override;

    // Builds the content around the library; language code "CN" or "EN". Called once.
    void initModule(const QString &language);
    // Fills the library's tree for the stored family (the first showing).
    void loadCfgList();
    ConfigurationThread *getConfigurationThread() const { return m_collector.get(); }

    Brisolet *library() const { return m_brisolet.get(); }
    int recType() const { return m_recType; }

signals:
    // The command bytes for a receiver (-1: the main receiver).
    void sendCmdRequestnew(QByteArray bytes, int index = -1);
    void windowHided(int id);
    void retranslate();

public slots:
    // The main receiver's family (an eRecType value).
    void onUpdateCfgList(int recType);
    void sendCmdRequest(QString cmd);
    void onCloseWindow() override;
    void onRetranslateUI() override;

private:
    // Widens the item list so that its longest item shows whole, up to the list's share of the
    // window; a longer item wraps.
    void fitListToItems();

    std::unique_ptr<Brisolet> m_brisolet;
    std::unique_ptr<ConfigurationThread> m_collector;
    QSplitter *m_splitter = nullptr;
    ScrollArea *m_scrollArea = nullptr;
    int m_recType = 0;
    int m_listFloor = -1; // the list's own minimum width, before any fit
};
