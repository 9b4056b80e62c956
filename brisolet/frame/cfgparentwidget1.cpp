/*
 * Hosts one configuration panel per tree row and carries requests between it and the link.
 * Choosing a row creates or reuses its panel, lets it compose into the shared editor, then arms it
 * and emits the row's query. Received bytes go to the current panel, whose verdict comes back
 * through onPollAndCfgState, stops the reply timer and sets the status line. A request must be
 * armed before it is emitted, and the recursive mutex guards the current panel pointer across
 * these paths.
 */
#include "cfgparentwidget1.h"

#include "cfgbasewidget1.h"
#include "cfgitemtables.h"
#include "cfgreply.h"
#include "cfgunavailablewidget.h"
#include "stackedwidget.h"

#include <QDebug>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Compared with an item's whole command, line end included, to decide whether the Send button is
// shown.
const QString kAidInfoQuery = QStringLiteral("$AIDINFO\r\n");
const QString kSaveCommand = QStringLiteral("saveconfig\r\n");
// As the configuration window's own page area: thin bars with a blue handle, no arrow buttons.
const char kPanelScrollBarStyle[] =
    "QScrollBar:vertical{background: rgba(0,0,0,10%);width: 10px;}"
    "QScrollBar::handle:vertical{background: #3461b6;min-height: 20px;max-height: 20px;}"
    "QScrollBar:horizontal{background: rgba(0,0,0,10%);height: 10px;}"
    "QScrollBar::handle:horizontal{background: #3461b6;min-width: 20px;max-width: 20px;}"
    "QScrollBar::add-line, QScrollBar::sub-line{width: 0px;height: 0px;}";
} // namespace

// The widget starts without a parent whatever the caller passes, so its lifetime depends on
// whoever places it in a layout or deletes it. A null tree is accepted: the page then works
// without a visible item list.
CFGParentWidget1::CFGParentWidget1(QWidget *parent, QTreeWidget *tree)
    : QWidget(nullptr), m_tree(tree)
{
    Q_UNUSED(parent)
    buildForm();

    QFile style(QStringLiteral(":/cfgbasewidget.qss"));
    if (style.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(style.readAll()));

    m_replyTimer = new QTimer(this);
    m_replyTimer->setObjectName(QStringLiteral("replyTimer"));
    m_replyTimer->setSingleShot(true);
    // One shot is enough because 5 s exceeds the 3 s limit in checkTimeout: a request stamped at
    // second 100 is examined at about 105, when it is already too old. An interval under 3 s would
    // find the request still young and nothing would check it again.
    m_replyTimer->setInterval(kReplyTimerMs);

    connect(m_sendButton, &QPushButton::clicked, this, &CFGParentWidget1::onSendClicked);
    connect(m_saveButton, &QPushButton::clicked, this, &CFGParentWidget1::onSaveClicked);
    connect(m_checkButton, &QPushButton::clicked, this, &CFGParentWidget1::onQueryClicked);
    if (m_tree)
        connect(m_tree, &QTreeWidget::itemClicked, this, &CFGParentWidget1::onItemClicked);
    connect(m_replyTimer, &QTimer::timeout, this, &CFGParentWidget1::onReplyTimer);
}

CFGParentWidget1::~CFGParentWidget1()
{
    // The panels go first, while the stacked widget and empty page that deletePages uses still
    // exist; Qt deletes those children only later, in the base destructor.
    deletePages();
    delete m_replyTimer;
    m_replyTimer = nullptr;
}

void CFGParentWidget1::buildForm()
{
    setObjectName(QStringLiteral("CFGParentWidget1"));
    resize(840, 675);
    setWindowTitle(QStringLiteral("Form"));

    auto *grid = new QGridLayout(this);

    auto *row0 = new QHBoxLayout;
    row0->addItem(new QSpacerItem(50, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto *hint = new QLabel(tr("*所有配置项状态为当前接收机的配置状态："), this);
    hint->setObjectName(QStringLiteral("label_2"));
    hint->setMinimumSize(200, 20);
    row0->addWidget(hint);
    row0->addStretch();
    grid->addLayout(row0, 0, 0);

    auto *row1 = new QHBoxLayout;
    row1->addItem(new QSpacerItem(50, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto *caption = new QLabel(tr("指令说明："), this);
    caption->setObjectName(QStringLiteral("label"));
    row1->addWidget(caption);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("label_showname"));
    row1->addWidget(m_nameLabel);
    row1->addStretch();
    grid->addLayout(row1, 1, 0);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("parentFrame"));
    frame->setStyleSheet(QStringLiteral("#parentFrame { border-top: 1px solid #e5e5e5; "
                                        "border-bottom: 1px solid #e5e5e5; }"));
    auto *frameLayout = new QVBoxLayout(frame);
    m_stackedWidget = new StackedWidget;
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // The panel scrolls by itself, so that on a small screen the command editor, its buttons and
    // the status line below stay in sight instead of the whole page scrolling.
    auto *panelArea = new QScrollArea(frame);
    panelArea->setObjectName(QStringLiteral("panelScrollArea"));
    panelArea->setFrameShape(QFrame::NoFrame);
    panelArea->setWidgetResizable(true);
    panelArea->setWidget(m_stackedWidget);
    for (QScrollBar *bar : {panelArea->verticalScrollBar(), panelArea->horizontalScrollBar()})
        bar->setStyleSheet(QString::fromLatin1(kPanelScrollBarStyle));
    frameLayout->addWidget(panelArea);
    // Always present as the fallback page: shown when the family has no item table and after the
    // panels have been deleted.
    m_emptyPage = new QWidget;
    m_stackedWidget->addWidget(m_emptyPage);
    grid->addWidget(frame, 2, 0);
    // Spare height goes to the panel row, so the editor and status rows do not grow with the
    // window.
    grid->setRowStretch(2, 1);

    auto *row3 = new QHBoxLayout;
    row3->addStretch();
    m_textBrowser = new QTextBrowser(this);
    m_textBrowser->setObjectName(QStringLiteral("textBrowser"));
    m_textBrowser->setMaximumHeight(69);
    row3->addWidget(m_textBrowser);
    m_sendButton = new QPushButton(tr("发送"), this);
    m_sendButton->setObjectName(QStringLiteral("SendButton"));
    m_checkButton = new QPushButton(tr("查询"), this);
    m_checkButton->setObjectName(QStringLiteral("checkButton"));
    m_saveButton = new QPushButton(tr("保存"), this);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    for (QPushButton *button : {m_sendButton, m_checkButton, m_saveButton}) {
        button->setMinimumHeight(50);
        row3->addWidget(button);
    }
    row3->addStretch();
    grid->addLayout(row3, 3, 0);

    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("StatusLabel"));
    m_statusLabel->setMinimumSize(400, 20);
    m_statusLabel->setMaximumWidth(520);
    m_statusLabel->setFont(QFont(QStringLiteral("Arial"), 9));
    grid->addWidget(m_statusLabel, 4, 0);
}

// Calling this again with the same family keeps the panels already made, but still returns to the
// first item and sends its query again. The stored family starts at 0, so a first call with 0
// rebuilds nothing.
void CFGParentWidget1::setRecType(int t)
{
    if (t != m_recType) {
        // Set before the rebuild, because fillTree, itemTitle and selectItem all look up their
        // table through this field.
        m_recType = t;
        // The $CFG and timing receivers save through an item of their own and do not know "saveconfig".
        m_saveButton->setVisible(t != 4 && t != 5 && t != 7);
        deletePages();
        fillTree();
        m_statusLabel->clear();
        m_textBrowser->clear();
    }
    selectItem(0);
}

void CFGParentWidget1::fillTree()
{
    if (!m_tree)
        return;
    m_tree->clear();
    const CfgItemTable *table = cfgItemTableForFamily(m_recType);
    if (!table)
        return;
    // Tree rows follow table order, so a top-level index is also the index into the table and the
    // key in m_pages. Sorting or grouping the tree would break onItemClicked.
    for (const CfgItemInfo *item : table->items) {
        auto *treeItem = new QTreeWidgetItem(m_tree);
        treeItem->setText(0, item->title);
    }
}

void CFGParentWidget1::deletePages()
{
    QMutexLocker locker(&m_hostMutex);
    // Cleared before any panel is deleted and under the mutex that onUpdateBuffer takes, so bytes
    // arriving meanwhile find no panel instead of a deleted one.
    m_currentPanel = nullptr;
    for (CfgBaseWidget1 *panel : qAsConst(m_pages)) {
        m_stackedWidget->removeWidget(panel);
        delete panel;
    }
    m_pages.clear();
    m_stackedWidget->setCurrentWidget(m_emptyPage);
}

// With the suffix this is the key into the table's form descriptions: in family 4 an item titled
// "X" with a non-zero suffixFlag gives "X_LZ9", and with a zero flag plain "X". A row outside the
// table gives an empty string.
QString CFGParentWidget1::itemTitle(int row, bool withSuffix) const
{
    const CfgItemTable *table = cfgItemTableForFamily(m_recType);
    if (!table || row < 0 || row >= table->count())
        return QString();
    const CfgItemInfo *item = table->items.at(row);
    if (withSuffix && item->suffixFlag != 0)
        return item->title + cfgFormKeySuffix(m_recType);
    return item->title;
}

bool CFGParentWidget1::isStandIn(const CfgBaseWidget1 *panel) const
{
    return qobject_cast<const CfgUnavailableWidget *>(panel) != nullptr;
}

void CFGParentWidget1::selectItem(int row)
{
    // The timer is shared by all panels; left running, it would time the newly chosen panel by the
    // previous panel's request.
    if (m_replyTimer->isActive())
        m_replyTimer->stop();

    const CfgItemTable *table = cfgItemTableForFamily(m_recType);
    if (!table) {
        // A family without items shows the empty page and sends nothing.
        if (row != 0)
            return;
        {
            QMutexLocker locker(&m_hostMutex);
            m_currentPanel = nullptr;
        }
        m_currentCommand.clear();
        m_nameLabel->clear();
        m_stackedWidget->setCurrentWidget(m_emptyPage);
        m_sendButton->show();
        return;
    }
    if (row < 0 || row >= table->count())
        return;

    const CfgItemInfo *item = table->items.at(row);
    // Must come before the lookup below, which relies on the row having an entry in m_pages.
    createPage(row);
    CfgBaseWidget1 *panel = nullptr;
    {
        QMutexLocker locker(&m_hostMutex);
        m_currentPanel = m_pages.value(row);
        panel = m_currentPanel;
    }
    // A stand-in page cannot read a reply, so its item's query is not sent.
    m_currentCommand = isStandIn(panel) ? QString() : item->command;
    m_nameLabel->setText(itemTitle(row, false));
    m_stackedWidget->setCurrentWidget(panel);
    // Runs on every selection, also for a panel made earlier, since the shared editor may hold
    // another panel's command by now.
    panel->prepareCmd();
    if (!m_currentCommand.isEmpty()) {
        // Armed before the command leaves, so a reply delivered during the emit finds the panel
        // pending and the sent text recorded.
        armRequest(true, m_currentCommand);
        emit sendCommand(m_currentCommand);
    }
    m_sendButton->setVisible(item->command != kAidInfoQuery);
}

// Does nothing for a row that already has a panel. The caller must have checked that the family
// has a table and that the row lies inside it; neither is tested here.
void CFGParentWidget1::createPage(int row)
{
    if (m_pages.contains(row))
        return;
    const CfgItemTable *table = cfgItemTableForFamily(m_recType);
    const CfgItemInfo *item = table->items.at(row);

    QObject *object = item->meta.newInstance(Q_ARG(QWidget *, nullptr), Q_ARG(QTextBrowser *, m_textBrowser));
    auto *panel = qobject_cast<CfgBaseWidget1 *>(object);
    if (!panel) {
        qWarning() << "configuration panel" << item->meta.className() << "could not be created";
        delete object;
        panel = new CfgUnavailableWidget(nullptr, m_textBrowser);
    }
    // The variant and form description are applied before the signals are connected, so nothing
    // emitted during this setup reaches the status line or the link.
    panel->setVariant(item->variant);
    // A missing key gives a default description with no lines, which is still applied.
    if (panel->isGeneric)
        applyFormDesc(panel, table->forms.value(itemTitle(row, true)));

    connect(panel, &CfgBaseWidget1::pollAndCfgState, this, &CFGParentWidget1::onPollAndCfgState);
    connect(panel, &CfgBaseWidget1::sendCommand, this, &CFGParentWidget1::sendCommand);
    connect(panel, &CfgBaseWidget1::clearState, m_statusLabel, &QLabel::clear);
    connect(panel, &CfgBaseWidget1::refusalChanged, this, &CFGParentWidget1::onRefusalChanged);

    // Keyed by row alone, so the entries hold only for the current family; setRecType empties the
    // map when the family changes.
    m_pages.insert(row, panel);
    m_stackedWidget->addWidget(panel);
}

void CFGParentWidget1::applyFormDesc(CfgBaseWidget1 *panel, const CfgFormDesc &desc)
{
    // The generic form declares these operations invokable.
    bool ok = QMetaObject::invokeMethod(panel, "setFormInfo", Qt::DirectConnection, Q_ARG(QString, desc.title),
                                        Q_ARG(QString, desc.cmdName), Q_ARG(QString, desc.setTemplate),
                                        Q_ARG(int, desc.flag));
    // The call stands before "&& ok" so that it runs even when an earlier step failed; the other
    // order would skip it by short-circuit.
    ok = QMetaObject::invokeMethod(panel, "createControls", Qt::DirectConnection, Q_ARG(int, desc.lineCount),
                                   Q_ARG(QVector<QString>, desc.lines))
        && ok;
    // An empty or one-character template counts as no query template, and the form then keeps its
    // own default.
    if (desc.queryTemplate.size() > 1) {
        ok = QMetaObject::invokeMethod(panel, "setQueryTemplate", Qt::DirectConnection,
                                       Q_ARG(QString, desc.queryTemplate), Q_ARG(int, desc.queryIndex))
            && ok;
    }
    if (!ok)
        qWarning() << "generic form" << panel->metaObject()->className() << "did not take its description";
}

void CFGParentWidget1::armRequest(bool isPoll, const QString &sentText)
{
    QMutexLocker locker(&m_hostMutex);
    if (!m_currentPanel || isStandIn(m_currentPanel))
        return;
    // The order matters: resetRequest clears both flags, the stamp and the sent lines, so it must
    // precede setting them. The stamp is then empty, which makes checkTimeout below set a new one
    // instead of judging an old request.
    m_currentPanel->resetRequest();
    if (isPoll)
        m_currentPanel->pollPending = true;
    else
        m_currentPanel->cfgPending = true;
    m_currentPanel->setRequestText(sentText);
    m_currentPanel->checkTimeout();   // stamps the request
    m_replyTimer->start();
}

void CFGParentWidget1::onItemClicked(QTreeWidgetItem *item)
{
    // Cleared before the selection, because selectItem lets the panel compose into this editor and
    // a later clear would wipe that text.
    m_statusLabel->clear();
    m_textBrowser->clear();
    if (m_tree && item)
        selectItem(m_tree->indexOfTopLevelItem(item));
}

void CFGParentWidget1::onQueryClicked()
{
    // Held through armRequest, which locks again, and through the emit; this needs the mutex to be
    // recursive.
    QMutexLocker locker(&m_hostMutex);
    // A query already running is not sent twice.
    if (m_replyTimer->isActive() || m_currentCommand.isEmpty() || !m_currentPanel)
        return;
    m_currentPanel->prepareCmd();
    m_statusLabel->clear();
    armRequest(true, m_currentCommand);
    emit sendCommand(m_currentCommand);
}

void CFGParentWidget1::onSendClicked()
{
    const QString text = m_textBrowser->toPlainText();
    qDebug() << "messsge" << text;
    m_statusLabel->clear();
    // A value outside its rule is never sent; the status line says which and what is allowed.
    if (m_currentPanel && !m_currentPanel->valueRefusal().isEmpty()) {
        showRefusal(m_currentPanel->valueRefusal());
        return;
    }
    // Tested after the refusal, since a held-back line can leave the editor empty and the user
    // must still see why nothing was sent.
    if (text.isEmpty())
        return;
    const QString wire = CfgReply::toWireText(text);
    // A running request is replaced by this one.
    if (m_replyTimer->isActive())
        m_replyTimer->stop();
    // Records the same converted text that is emitted, so the panel compares echoes with what
    // really went out.
    armRequest(false, wire);
    emit sendCommand(wire);
}

void CFGParentWidget1::onSaveClicked()
{
    // Nothing reports whether the receiver saved; the status line says that the save went out
    // rather than keep an earlier request's result.
    emit sendCommand(kSaveCommand);
    m_statusLabel->setText(tr("保存指令已发送"));
}

void CFGParentWidget1::onReplyTimer()
{
    QMutexLocker locker(&m_hostMutex);
    // When the request has expired, checkTimeout reports it through pollAndCfgState, so the
    // time-out text is set in onPollAndCfgState like any other outcome. With nothing pending it
    // does nothing.
    if (m_currentPanel)
        m_currentPanel->checkTimeout();
}

void CFGParentWidget1::onRefusalChanged(const QString &text)
{
    if (!text.isEmpty())
        showRefusal(text);
    else if (m_statusLabel->text() == m_shownRefusal)
        m_statusLabel->clear();
}

void CFGParentWidget1::showRefusal(const QString &text)
{
    m_shownRefusal = text;
    m_statusLabel->setText(text);
}

// type is true for a query and false for a set. An empty str on a successful query means that the
// panel has composed its own text, so the editor is left alone.
void CFGParentWidget1::onPollAndCfgState(bool type, int flag, QString str)
{
    if (m_replyTimer->isActive())
        m_replyTimer->stop();
    if (type) {
        if (flag == CfgReplySuccess) {
            m_statusLabel->setText(tr("查询成功"));
            if (!str.isEmpty()) {
                // Only the first line is kept: "ABC\r\nDEF" gives end 3 and "ABC", while text
                // without a line end is used whole. Text that starts with a line end gives an
                // empty line and leaves the editor unchanged.
                const int end = str.indexOf(QStringLiteral("\r\n"));
                const QString first = end < 0 ? str : str.left(end);
                if (!first.isEmpty()) {
                    // A listing line is the receiver's record, not a command: the editor gets
                    // the stored command it carries, ready to be sent again.
                    const QString stored = CfgReply::listingCommand(first).trimmed();
                    m_textBrowser->setPlainText(stored.isEmpty() ? first : stored + QStringLiteral(" \r\n"));
                }
            }
        } else if (flag == CfgReplyFailure) {
            m_statusLabel->setText(tr("查询失败"));
        } else {
            m_statusLabel->setText(tr("查询响应超时"));
        }
    } else {
        if (flag == CfgReplySuccess)
            m_statusLabel->setText(tr("配置成功"));
        else if (flag == CfgReplyFailure && !str.isEmpty())
            m_statusLabel->setText(tr("配置失败：%1").arg(str));   // the line the receiver refused
        else if (flag == CfgReplyFailure)
            m_statusLabel->setText(tr("配置失败"));
        else
            m_statusLabel->setText(tr("配置响应超时"));
    }
}

// Bytes that arrive while there is no current panel are dropped. The mutex is held while the panel
// judges them, so another thread cannot switch or clear the current panel in the middle.
void CFGParentWidget1::onUpdateBuffer(QByteArray data)
{
    QMutexLocker locker(&m_hostMutex);
    if (m_currentPanel)
        m_currentPanel->onUpdateBuffer(data);
}
