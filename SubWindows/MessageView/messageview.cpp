/*
 * Shows decoded messages by wiring three parts together: a collector thread that gathers bytes, a
 * library object that decodes them, and the widgets the library fills. initModule builds the
 * widgets and the library and has to run before messages can be shown. After that, a receiver
 * change in onUpdateMsgList picks the feed's connection type and starts the collector, whose
 * sendDatatoUI signal carries the bytes into the library.
 */
#include "messageview.h"

#include "applog.h"
#include "messageviewthread.h"
#include "messscrollarea.h"
#include "frame/tamberly.h"

#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>

namespace {

const char kScrollBarStyle[] =
    "QScrollBar:vertical{background: rgba(0,0,0,10%);width: 10px;}"
    "QScrollBar::handle:vertical{background: #3461b6;min-height: 20px;max-height: 20px;width: 10px;}"
    "QScrollBar::add-line:vertical{height: 0px;width: 0px;}"
    "QScrollBar::sub-line:vertical{height: 0px;width: 0px;}"
    "QScrollBar:horizontal{background: rgba(0,0,0,10%);height: 10px;}"
    "QScrollBar::handle:horizontal{background: #3461b6;min-width: 20px;max-width: 20px;height: 10px;}"
    "QScrollBar::add-line:horizontal{height: 0px;width: 0px;}"
    "QScrollBar::sub-line:horizontal{height: 0px;width: 0px;}";

} // namespace

MessageView::MessageView(QWidget *parent)
    : QCustomWindow(parent), m_collector(new MessageviewThread)
{
    m_baseTitle = tr("语句解析");
    resize(800, 600);
}

MessageView::~MessageView()
{
    // The collector first: with the direct feed it runs the library's intake in its own thread.
    m_collector.reset();
    // Members are destroyed in reverse order of declaration, which would delete the library before
    // the collector, hence the explicit resets. The page stack still exists here, because child
    // widgets are deleted later by the QWidget destructor.
    m_tamberly.reset();
}

void MessageView::initModule(const QString &language)
{
    // The scroll area has to exist first, because the library is built on its page stack, and the
    // feed can only be connected once the library exists.
    m_scrollArea = new MessScrollArea;
    m_tamberly.reset(new Tamberly(m_scrollArea->stackedWidget(), language));
    connect(m_tamberly.get(), &Tamberly::messageViewTitleShow, this,
            [this](const QString &text) { setWindowTitle(m_baseTitle + QStringLiteral(" - ") + text); });
    connectFeed(Qt::AutoConnection);

    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->addWidget(m_tamberly->getTreeWidget());
    m_splitter->addWidget(m_scrollArea);
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 5);
    m_splitter->setHandleWidth(3);
    setCentralWidget(m_splitter);

    setObjectName(QStringLiteral("MsgMainWindow"));
    m_scrollArea->setObjectName(QStringLiteral("MsgScrollArea"));
    m_splitter->setObjectName(QStringLiteral("MsgSplitter"));

    m_scrollArea->verticalScrollBar()->setStyleSheet(QString::fromLatin1(kScrollBarStyle));
    m_scrollArea->horizontalScrollBar()->setStyleSheet(QString::fromLatin1(kScrollBarStyle));
    setStyleSheet(styleSheet() + QStringLiteral("#MsgScrollArea{background: white;border: 0px;}"
                                                "#MsgMainWindow{background: white;border: 2px solid rgb(224,224,224);"
                                                "min-width:700px;min-height:600px;}"));
}

void MessageView::connectFeed(Qt::ConnectionType type)
{
    // Without dropping the previous connection, each batch of bytes would reach the library twice.
    if (m_feed)
        disconnect(m_feed);
    m_feed = connect(m_collector.get(), &MessageviewThread::sendDatatoUI, m_tamberly.get(), &Tamberly::onUpdateBuffer,
                     type);
}

void MessageView::changeSingalSlotMode(int mode)
{
    TXLOG_INFO << "MessageViewSingalMode= " << mode;
    if (!m_tamberly)
        return;
    if (mode == 1)
        connectFeed(Qt::AutoConnection);
    else if (mode == 2)
        connectFeed(Qt::DirectConnection);
}

void MessageView::onUpdateMsgList(int recType)
{
    if (!m_tamberly)
        return;
    // The library's answer sets the connection type before the collector starts, so the first
    // batch already travels the right way. A collector that is already running keeps its buffer;
    // one at rest starts with a cleared one.
    m_tamberly->setTreeForeground();
    const int hint = m_tamberly->addItemToTree(recType);
    changeSingalSlotMode(hint);
    if (!m_collector->isRunning()) {
        m_collector->resetBuffer();
        m_collector->start();
    }
}

void MessageView::onUpdateBuffer(QByteArray ba)
{
    m_collector->onUpdataBuffer(ba, 4);
}

void MessageView::onCloseWindow()
{
    // The window is only hidden, so the library and its pages stay ready for the next show.
    hide();
    emit windowHided(WindowId);
}

void MessageView::onRetranslateUI()
{
    // The title lambda in initModule reads m_baseTitle at each call, so the next chosen message
    // appears with the new text.
    m_baseTitle = tr("语句解析");
    emit retranslate();
}
