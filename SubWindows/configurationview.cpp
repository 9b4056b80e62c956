/*
 * Puts the library's item tree and page stack side by side in a splitter, and relays commands,
 * titles and receiver bytes between the library, this window and the collector. The constructor
 * creates only the collector; initModule builds the library object and the layout, so the tree
 * functions check for a null library before they use it. The first receiver family is merely
 * stored and loadCfgList fills the tree from it; a later, different family refills the tree at
 * once. Both paths end in fitListToItems, which measures the new items.
 */
#include "configurationview.h"
#include "ui_configurationview.h"

#include "brisolet.h"
#include "configurationthread.h"
#include "stackedwidget.h"

#include <QDateTime>
#include <QDebug>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>

namespace {

// Equal minimum and maximum lengths hold the handle at 20 px however long the content is, and
// zero-sized add-line and sub-line parts remove the arrow buttons.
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

ScrollArea::ScrollArea(QWidget *parent)
    : QScrollArea(parent), ui(new Ui::ScrollArea)
{
    ui->setupUi(this);
}

ScrollArea::~ScrollArea()
{
    delete ui;
}

StackedWidget *ScrollArea::stackedWidget() const
{
    return ui->stackedWidget;
}

ConfigurationView::ConfigurationView(QWidget *parent)
    : QCustomWindow(parent), m_collector(new ConfigurationThread)
{
    m_recType = 0;
}

ConfigurationView::~ConfigurationView()
{
    // The collector first: no batch may reach the library while it goes.
    m_collector.reset();
    m_brisolet.reset();
}

// The scroll area comes first because the library object is given its stacked widget on
// construction.
void ConfigurationView::initModule(const QString &language)
{
    m_scrollArea = new ScrollArea;
    if (!m_brisolet) {
        m_brisolet.reset(new Brisolet(m_scrollArea->stackedWidget(), language));
        // With the library object as context these connections end with it, and as direct ones
        // their lambdas run inside the library's emit, in the emitting thread.
        connect(m_brisolet.get(), &Brisolet::sendCmdRequest, m_brisolet.get(),
                [this](const QString &cmd) { emit sendCmdRequestnew(cmd.toUtf8(), -1); }, Qt::DirectConnection);
        connect(m_brisolet.get(), &Brisolet::configViewTitleShow, m_brisolet.get(),
                [this](const QString &title) { setWindowTitle(title); }, Qt::DirectConnection);
        connect(m_collector.get(), &ConfigurationThread::sendDatatoUI, m_brisolet.get(), &Brisolet::onUpdateBuffer);
    }

    m_splitter = new QSplitter;
    m_splitter->addWidget(m_brisolet->getTreeWidget());
    m_splitter->addWidget(m_scrollArea);
    // The 3 to 5 split is repeated as 3 / 8 in fitListToItems, so the two must change together.
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 5);
    m_splitter->setHandleWidth(3);
    setCentralWidget(m_splitter);

    // The style sheet below selects by these object names; a renamed object would lose its rules.
    setObjectName(QStringLiteral("CfgMainWindow"));
    m_scrollArea->setObjectName(QStringLiteral("CfgScrollArea"));
    m_splitter->setObjectName(QStringLiteral("CfgSplitter"));

    m_scrollArea->verticalScrollBar()->setStyleSheet(QString::fromLatin1(kScrollBarStyle));
    m_scrollArea->horizontalScrollBar()->setStyleSheet(QString::fromLatin1(kScrollBarStyle));
    setStyleSheet(styleSheet() + QStringLiteral("#CfgScrollArea{background-color: white;border: 0px;}"
                                                "#CfgMainWindow{background: white;border: 2px solid rgb(224,224,224);"
                                                "min-width:850px;min-height:600px;}"));
}

void ConfigurationView::loadCfgList()
{
    if (m_brisolet)
        m_brisolet->addItemToTree(m_recType);
    fitListToItems();
}

// Measures the top-level rows and sets the tree's minimum width from the widest. With a splitter
// 850 px wide the share is 850 * 3 / 8 = 318: a wanted width of 400 is cut to 318, one of 250
// stays 250, and neither goes below the floor.
void ConfigurationView::fitListToItems()
{
    QTreeWidget *tree = m_brisolet ? m_brisolet->getTreeWidget() : nullptr;
    if (!tree)
        return;
    // Applies the style sheet's font and padding before the size hints are read.
    tree->ensurePolished();
    int widest = 0;
    QAbstractItemModel *model = tree->model();
    for (int row = 0; row < model->rowCount(); ++row)
        widest = qMax(widest, tree->sizeHintForIndex(model->index(row, 0)).width());
    // An empty tree gives no measure, so the present minimum width stays.
    if (widest == 0)
        return;
    // Around the items: the branch indentation, the list's frame and padding, and its vertical
    // scroll bar, which a long list shows.
    const QMargins margins = tree->contentsMargins();
    const int scrollBar = tree->verticalScrollBar()->sizeHint().width();
    const int wanted = widest + (tree->rootIsDecorated() ? tree->indentation() : 0) + margins.left()
                       + margins.right() + scrollBar;
    // The list takes at most its share of the window (3 of the splitter's 3 + 5), so the panels
    // keep theirs; an item longer than that wraps onto a second line instead of losing its end.
    const int share = m_splitter ? m_splitter->width() * 3 / 8 : wanted;
    tree->setWordWrap(true);
    // Taken once, before the first change. Read again later it would return an earlier fit, and
    // the list could not shrink for a family with shorter items.
    if (m_listFloor < 0)
        m_listFloor = tree->minimumWidth();
    tree->setMinimumWidth(qMax(m_listFloor, qMin(wanted, share)));
}

// Acts only on a change of family: 0 is ignored, the first value is stored without touching the
// tree, and a repeated value returns early so the tree is not rebuilt for nothing.
void ConfigurationView::onUpdateCfgList(int recType)
{
    if (recType == 0)
        return;
    if (m_recType == 0) {
        // The main window's first loadCfgList builds the tree for it.
        m_recType = recType;
        return;
    }
    if (recType == m_recType)
        return;
    m_recType = recType;
    qDebug() << "QDateTime::ConfigurationView_start" << QDateTime::currentDateTime();
    if (m_brisolet)
        m_brisolet->addItemToTree(recType);
    fitListToItems();
    qDebug() << "QDateTime::ConfigurationView_end" << QDateTime::currentDateTime();
}

void ConfigurationView::sendCmdRequest(QString cmd)
{
    emit sendCmdRequestnew(cmd.toUtf8(), -1);
}

void ConfigurationView::onCloseWindow()
{
    hide();
    emit windowHided(WindowId);
}

void ConfigurationView::onRetranslateUI()
{
    m_titleBar->onRetranslateUI();
    if (minWidget)
        minWidget->onRetranslateUI();
}
