/*
 * Ties a main program's page stack and byte stream to one configuration page. The constructor
 * installs the translator and then builds and styles a bare item tree. The first addItemToTree
 * call creates the page host around that tree and, if there is a stack, makes it the current page.
 * From then on received bytes go down through onUpdateBuffer to the page host, and its command
 * texts come back up as sendCmdRequest.
 */
#include "brisolet.h"

#include "cfgparentwidget1.h"
#include "stackedwidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTreeWidget>

Brisolet::Brisolet(StackedWidget *host, QString lang)
    : QObject(nullptr), m_translator(nullptr), m_hostStack(host)
{
    qDebug() << "StackedWidget" << (host ? host->count() : 0);
    const QString file = lang == QLatin1String("EN") ? QStringLiteral(":/translations/language_Config_EN.qm")
                                                     : QStringLiteral(":/translations/language_Config_CH.qm");
    // A file that does not load leaves the source texts; nothing to report.
    (void)m_translator.load(file);
    QCoreApplication::installTranslator(&m_translator);
    initTreeWidget();
}

Brisolet::~Brisolet()
{
    // Null if the stack has already destroyed the page, and deleting null does nothing. Without a
    // host stack the page has no parent, so this is what frees it.
    delete m_pageHost.data();
}

void Brisolet::initTreeWidget()
{
    m_treeWidget = new QTreeWidget;
    m_treeWidget->setHeaderHidden(true);
    m_treeWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_treeWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_treeWidget->setFocusPolicy(Qt::NoFocus);
    m_treeWidget->setColumnCount(1);
    m_treeWidget->setObjectName(QStringLiteral("CfgTreeWidget"));
    m_treeWidget->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 5px; background: rgba(0, 0, 0, 10%); margin: 0px; border: none; }"
        "QScrollBar:horizontal { height: 5px; background: rgba(0, 0, 0, 10%); margin: 0px; border: none; }"
        "QScrollBar::handle:vertical { background: #3461b6; min-height: 20px; max-height: 20px; }"
        "QScrollBar::handle:horizontal { background: #3461b6; min-width: 20px; max-width: 20px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; }"
        "QTreeWidget { background: white; border: none; font-family: SimHei; font-size: 16px; "
        "font-weight: 400; text-align: left; color: #333333; min-width: 120px; "
        "padding-left: 15px; padding-top: 10px; }"
        "QTreeWidget::item { height: 40px; margin-right: 30px; }"
        "QTreeWidget::item:selected { color: #3461b6; background: transparent; "
        "border-bottom: 2px solid #3461b6; }"
        "QTreeWidget::branch:selected { background: transparent; }"));
}

void Brisolet::addItemToTree(int recType)
{
    if (!m_pageHost) {
        m_pageHost = new CFGParentWidget1(nullptr, m_treeWidget);
        // Connected before setRecType runs below, so the query sent by the very first call already
        // reaches sendCmdRequest.
        connect(m_pageHost, &CFGParentWidget1::sendCommand, this, &Brisolet::sendCmdRequest);
        if (m_hostStack) {
            m_hostStack->addWidget(m_pageHost);
            m_hostStack->setCurrentWidget(m_pageHost);
        }
    }
    m_pageHost->setRecType(recType);
}

QTreeWidget *Brisolet::getTreeWidget()
{
    return m_treeWidget;
}

void Brisolet::onUpdateBuffer(QByteArray ba)
{
    // Bytes that arrive before the first addItemToTree call are dropped, not kept for later.
    if (m_pageHost)
        m_pageHost->onUpdateBuffer(ba);
}
