/*
 * Ties a receiver family to a set of message pages and routes incoming bytes to them.
 * addItemToTree tears down the old pages, fills the tree groups of the new family and puts its
 * pages on the stack. onUpdateBuffer then passes each chunk raw to the one decoder page of
 * families 4 and 5, or cuts it into lines and frames in the GUI thread. A mutex covers the family
 * and the decoder page because the feed may come from a worker thread. Black tree items mark
 * messages that have arrived, gray ones the rest.
 */
#include "tamberly.h"

#include "familyplan.h"
#include "msgbasewidget.h"
#include "pages/basicwidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>
#include <QScrollBar>
#include <QStackedWidget>
#include <QThread>
#include <QTreeWidget>
#include <QTreeWidgetItem>

// Any language other than "EN" gets the Chinese texts. The groups are created once and later only
// shown, hidden or refilled, so their creation order here is their order in the tree.
Tamberly::Tamberly(QStackedWidget *stack, QString lang)
    : m_stack(stack)
{
    if (lang == QLatin1String("EN")) {
        m_translator.load(QStringLiteral(":/translations/language_Message_EN.qm"));
        m_chinese = false;
    } else {
        m_translator.load(QStringLiteral(":/translations/language_Message_CH.qm"));
        m_chinese = true;
    }
    QCoreApplication::installTranslator(&m_translator);

    initTreeWidget();
    m_nmeaGroup = new QTreeWidgetItem(m_tree, QStringList(QStringLiteral("NMEA")));
    m_logGroup = new QTreeWidgetItem(m_tree, QStringList(QStringLiteral("Norvane")));
    m_rtcmGroup = new QTreeWidgetItem(m_tree, QStringList(QStringLiteral("RTCM")));
    m_timingGroup = new QTreeWidgetItem(m_tree, QStringList(QStringLiteral("Time")));
    m_decoderGroup = new QTreeWidgetItem(m_tree, QStringList(QStringLiteral("Norvane")));
}

Tamberly::~Tamberly()
{
    // Needs the stack and the tree still alive, because removing the pages touches both.
    clearMesWidgetList();
    QCoreApplication::removeTranslator(&m_translator);
    // The tree belongs to the host once placed; it is not deleted here.
}

void Tamberly::initTreeWidget()
{
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("MsgTreeWidget"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setFocusPolicy(Qt::NoFocus);
    m_tree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int) { changeStack(item); });
    m_tree->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical{background: rgba(0,0,0,10%);width: 10px;}QScrollBar::handle:vertical{background:#3461b6;"
        "min-height: 20px;max-height: 20px;width: 10px;}QScrollBar::add-line:vertical{height: 0px;width: 0px;}"
        "QScrollBar::sub-line:vertical{height: 0px;width: 0px;}"));
    m_tree->horizontalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal{background: rgba(0,0,0,10%);height: 10px;}QScrollBar::handle:horizontal{background:#3461b6;"
        "min-width: 20px;max-width: 20px;height: 10px;}QScrollBar::add-line:horizontal{height: 0px;width: 0px;}"
        "QScrollBar::sub-line:horizontal{height: 0px;width: 0px;}"));
    m_tree->setStyleSheet(QStringLiteral(
        "#MsgTreeWidget{background: white;border: 0px;font-size: 16px;font-family: Arial;font-weight: 400;"
        "text-align: left;color: #666666;padding-left: 15px;padding-top: 10px;min-width:120px;}"
        "#MsgTreeWidget::item{height: 36px;margin-right: 30px;}"
        "#MsgTreeWidget::item:selected{color: #3461b6;border-bottom: 2px solid #3461b6;}"));
}

// An unchanged family returns 0 at once and keeps pages, colours and pending bytes. A family with
// no case below, such as 3, still loses the old pages and gets no new ones.
int Tamberly::addItemToTree(int recType)
{
    if (recType == m_family)
        return 0;
    // Compares with the old family, so this has to run before m_family is overwritten.
    const int hint = familyplan::connectionHint(m_family, recType);
    {
        // The lock ends with this block: clearMesWidgetList locks the same non-recursive mutex, so
        // holding it across that call would deadlock.
        QMutexLocker lock(&m_mutex);
        m_family = recType;
    }
    clearMesWidgetList();

    switch (recType) {
    case 0:
        addItemToTree_IDLE();
        m_rtcmGroup->setHidden(true);
        break;
    case 1:
    case 2:
        addItemToTree_IDLE();
        addItemToTree_ZVK();
        break;
    case 4:
    case 5:
        m_rtcmGroup->setHidden(true);
        addItemToTree_KDW();
        break;
    case 7:
        addItemToTree_IDLE();
        addItemToTree_Timeing();
        m_rtcmGroup->setHidden(true);
        break;
    default:
        break;
    }
    m_tree->expandAll();

    for (MsgBaseWidget *page : qAsConst(m_pages)) {
        m_stack->addWidget(page);
        if (!m_rtcmPage && page->metaObject()->className() == QByteArrayLiteral("RTCMTable"))
            m_rtcmPage = page;
    }
    if (!m_pages.isEmpty())
        m_stack->setCurrentWidget(m_pages.first());
    return hint;
}

void Tamberly::addItemToTree_IDLE()
{
    m_nmeaGroup->setHidden(false);
    const MessageRegistry reg = nmeaMetaCtxList();
    addItembyMeta(reg.entries, reg.count, m_nmeaGroup);
}

void Tamberly::addItemToTree_ZVK()
{
    m_logGroup->setHidden(false);
    m_rtcmGroup->setHidden(false);
    const MessageRegistry logs = logMetaCtxList();
    addItembyMeta(logs.entries, logs.count, m_logGroup);
    const MessageRegistry rtcm = rtcmMetaCtxList();
    addItembyMeta(rtcm.entries, rtcm.count, m_rtcmGroup);
}

void Tamberly::addItemToTree_Timeing()
{
    m_timingGroup->setHidden(false);
    const MessageRegistry reg = timingMetaCtxList();
    addItembyMeta(reg.entries, reg.count, m_timingGroup);
}

void Tamberly::addItemToTree_KDW()
{
    m_nmeaGroup->setHidden(false);
    m_decoderGroup->setHidden(false);
    // Held until the page is complete, so a worker's feed meets either no page or a finished one.
    // createDecoderPage reads m_family under this lock and must not take it again.
    QMutexLocker lock(&m_mutex);
    if (!m_decoderPage)
        m_decoderPage = createDecoderPage();
    if (m_decoderPage && !m_pages.contains(m_decoderPage))
        m_pages.append(m_decoderPage);
}

BasicWidget *Tamberly::createDecoderPage()
{
    // The empty name leaves the page without a tree item of its own; its constructor adds the NMEA
    // names to the given group instead.
    auto *page = new BasicWidget(nullptr, QString(), m_nmeaGroup);
    connect(page, &BasicWidget::sendCurMsgNameList, this, &Tamberly::onDecodedMessageList);
    page->setFileLanguage(m_chinese);
    if (m_family == 5)
        page->addReducedItems(m_decoderGroup);
    else
        page->addFullItems(m_decoderGroup);
    return page;
}

// Matches by label text against the latest list, so a message missing from that list turns gray
// again.
void Tamberly::onDecodedMessageList(const QStringList &names)
{
    for (QTreeWidgetItem *group : {m_nmeaGroup, m_decoderGroup}) {
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem *child = group->child(i);
            child->setForeground(0, names.contains(child->text(0)) ? Qt::black : Qt::gray);
        }
    }
}

void Tamberly::addItembyMeta(const MessageViewMetaObjCtx *const entries, int count, QTreeWidgetItem *parent)
{
    for (int i = 0; i < count; ++i) {
        const MessageViewMetaObjCtx &entry = entries[i];
        if (entry.mode != 0 && entry.mode != m_family)
            continue;
        // newInstance matches the argument types by name against the invokable constructors and
        // returns null when none fits; deleting that null below does no harm.
        QObject *object = entry.meta.newInstance(Q_ARG(QWidget *, nullptr), Q_ARG(QString, entry.name),
                                                 Q_ARG(QTreeWidgetItem *, parent));
        auto *page = qobject_cast<MsgBaseWidget *>(object);
        if (!page) {
            qWarning() << "Tamberly: cannot create page" << entry.meta.className() << entry.name;
            delete object;
            continue;
        }
        m_pages.append(page);
    }
}

// The current item and the frame page are forgotten before their targets are deleted, and the
// pages go under the lock so that a worker cannot be inside the decoder page's parseData
// meanwhile. Emptying the cutter keeps half a line of the old receiver from being joined to the
// first bytes of the new one.
void Tamberly::clearMesWidgetList()
{
    m_cutter.clear();
    m_logGroup->setHidden(true);
    m_timingGroup->setHidden(true);
    m_decoderGroup->setHidden(true);
    m_currentItem = nullptr;
    m_rtcmPage = nullptr;

    if (!m_pages.isEmpty()) {
        QMutexLocker lock(&m_mutex);
        for (MsgBaseWidget *page : qAsConst(m_pages)) {
            m_stack->removeWidget(page);
            delete page;
            qDebug() << "clearMesWidgetList" << QThread::currentThreadId();
        }
        m_decoderPage = nullptr;
        m_pages.clear();
    }

    const int groups = m_tree->topLevelItemCount();
    for (int g = 0; g < groups; ++g)
        qDeleteAll(m_tree->topLevelItem(g)->takeChildren());
}

void Tamberly::setTreeForeground()
{
    const int groups = m_tree->topLevelItemCount();
    for (int g = 0; g < groups; ++g) {
        QTreeWidgetItem *group = m_tree->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i)
            group->child(i)->setForeground(0, Qt::gray);
    }
}

void Tamberly::changeStack(QTreeWidgetItem *item)
{
    // The item being left turns gray and goes black again with its next message. Groups have no
    // parent, so they are neither coloured nor shown as a page.
    if (m_currentItem && m_currentItem->parent())
        m_currentItem->setForeground(0, Qt::gray);
    m_currentItem = item;
    if (!item || !item->parent())
        return;

    // One decoder page serves all items of these families, so the label text selects the message;
    // elsewhere a page is found by its own item pointer.
    if (familyplan::isDecoderFamily(m_family)) {
        emit messageViewTitleShow(item->text(0));
        if (m_decoderPage) {
            m_decoderPage->selectMessage(item->text(0));
            m_stack->setCurrentWidget(m_decoderPage);
        }
        return;
    }
    for (MsgBaseWidget *page : qAsConst(m_pages)) {
        if (page->treeItem() == item) {
            emit messageViewTitleShow(item->text(0));
            m_stack->setCurrentWidget(page);
            return;
        }
    }
}

void Tamberly::onUpdateBuffer(QByteArray ba)
{
    {
        // The lock is kept during parseData so that clearMesWidgetList cannot delete the page
        // under the feed. parseData takes the library lock inside this one, and code that needs
        // both must keep that order.
        QMutexLocker lock(&m_mutex);
        if (familyplan::isDecoderFamily(m_family)) {
            // The decoder-driven page's feed is its thread-safe intake; it updates its widgets
            // in the GUI thread itself.
            if (m_decoderPage)
                m_decoderPage->parseData(ba);
            return;
        }
    }
    if (QThread::currentThread() != thread()) {
        // Still fed directly from the host's worker after a change away from families 4 and 5:
        // the pages are widgets, so the bytes go on in the GUI thread.
        QMetaObject::invokeMethod(this, [this, ba] { onUpdateBuffer(ba); }, Qt::QueuedConnection);
        return;
    }
    // Only this object's own thread gets here, which is why the cutter and the page list are used
    // without a lock.
    dispatch(ba);
}

void Tamberly::dispatch(const QByteArray &ba)
{
    const std::vector<StreamCutter::Piece> pieces = m_cutter.feed(ba);
    for (const StreamCutter::Piece &piece : pieces) {
        if (piece.kind == StreamCutter::Kind::Frame) {
            if (!m_rtcmPage)
                continue;
            // The item turns black for a frame even while its page is hidden; the frame is parsed
            // only when the page is visible.
            if (QTreeWidgetItem *item = m_rtcmPage->treeItem())
                item->setForeground(0, Qt::black);
            if (m_rtcmPage->isVisible())
                m_rtcmPage->parseData(piece.bytes);
            continue;
        }
        const QString line = QString::fromUtf8(piece.bytes);
        // Pages are asked in list order and the first one returning true ends the search, so a
        // page that accepts too much hides lines from those after it.
        for (MsgBaseWidget *page : qAsConst(m_pages)) {
            if (page == m_rtcmPage)
                continue; // takes frames only
            if (page->parseLine(line)) {
                if (QTreeWidgetItem *item = page->treeItem())
                    item->setForeground(0, Qt::black);
                break;
            }
        }
    }
}
