/*
 * Runs a bar of view buttons that switches between a wide form with texts and a narrow one with
 * icons and tooltips, and a popup menu that starts external tools. The checked state of
 * ExpandButton decides the form; onExpandButton applies it at construction, on a click and after a
 * language change, and does not toggle anything itself. Each start of a tool gets a QProcess of
 * its own, parented to the bar, whose signals drive the logging, toolStarted, toolFailed and its
 * deletion.
 */
#include "menuwidget.h"

#include "applog.h"
#include "messagewidget.h"

#include <QAction>
#include <QDebug>
#include <QFont>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>

namespace {

// Screen scale (logical dots per inch / 96) rounded down to the steps the menu has rules for.
double screenScaleStep()
{
    // With no screen the scale counts as 1.0. The limits lie between the steps: 115 dpi is about
    // 1.2 and gives 1.25, and 1.8 or more gives 2.0.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double scale = screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
    if (scale < 1.1)
        return 1.0;
    if (scale < 1.4)
        return 1.25;
    if (scale < 1.6)
        return 1.5;
    if (scale < 1.8)
        return 1.75;
    return 2.0;
}

QString hoverIcon(const QString &icon)
{
    // The suffix goes in front of a four-character ending, so icon-F.svg becomes icon-F-hover.svg;
    // an ending of another length would be split in the wrong place.
    QString hover = icon;
    hover.insert(hover.size() - 4, QStringLiteral("-hover"));
    return hover;
}

} // namespace

// Resources of a static library are not registered by themselves.
static void initMenuResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stays outside the
    // unnamed one above.
    Q_INIT_RESOURCE(menu);
    Q_INIT_RESOURCE(TxMenu_translations);
}

MenuWidget::MenuWidget(QWidget *parent)
    : QWidget(parent)
{
    // Comes first, because the icons set below are loaded from these resources.
    initMenuResources();
    setupUi(this);
    initMenu();
    m_language = QStringLiteral("CH");
    setAttribute(Qt::WA_StyledBackground);

    connect(ToolsButton, &QPushButton::clicked, this, &MenuWidget::onShowToolMenu);
    connect(ExpandButton, &QPushButton::clicked, this, &MenuWidget::onExpandButton);
}

MenuWidget::~MenuWidget()
{
    // The menu has no parent, so it is deleted by hand; its actions go with it as its children.
    delete m_toolsMenu;
    // Started tools that still run end with their process objects, children of the bar.
}

QList<QPushButton *> MenuWidget::viewButtons() const
{
    // ExpandButton is left out, so loops over this list do not touch it. A new view button belongs
    // here and also in the icon list, setWidenedTexts and setNarrowedTooltips.
    return {ConnectButton, OutputButton, SatDistriButton, SatCN0Button, TrackButton, MessageButton, RecTraButton,
            PostureButton, RecConfigButton, LocateButton, ReplayButton, DownloadButton, ToolsButton, LockButton,
            ConfigButton};
}

void MenuWidget::initMenu()
{
    m_bExpand = false;
    const QList<QPair<QPushButton *, const char *>> icons = {
        {ConnectButton, ":/imagesMenu/01_2.svg"},   {OutputButton, ":/imagesMenu/02_2.svg"},
        {SatDistriButton, ":/imagesMenu/03_2.svg"}, {SatCN0Button, ":/imagesMenu/04_2.svg"},
        {TrackButton, ":/imagesMenu/05_2.svg"},     {MessageButton, ":/imagesMenu/06_2.svg"},
        {RecTraButton, ":/imagesMenu/07_2.svg"},    {PostureButton, ":/imagesMenu/08_2.svg"},
        {RecConfigButton, ":/imagesMenu/09_2.svg"}, {LocateButton, ":/imagesMenu/10_2.svg"},
        {ReplayButton, ":/imagesMenu/11_2.svg"},    {DownloadButton, ":/imagesMenu/12_2.svg"},
        {ToolsButton, ":/imagesMenu/15.svg"},       {LockButton, ":/imagesMenu/16_2.svg"},
        {ConfigButton, ":/imagesMenu/17_2.svg"}};
    for (const auto &entry : icons) {
        entry.first->setIcon(QIcon(QString::fromLatin1(entry.second)));
        entry.first->setIconSize(QSize(28, 28));
    }
    ExpandButton->setIcon(QIcon(QStringLiteral(":/imagesMenu/expand.svg")));
    ExpandButton->setText(QString());
    // Applies the starting form. The width signal sent here comes during construction, before an
    // owner can connect to it.
    onExpandButton();
    creatToolsMenue();
}

void MenuWidget::setWidenedTexts()
{
    // tr() looks texts up at the time of the call, so this must run again after a language change.
    ConnectButton->setText(tr(" 接收机连接"));
    OutputButton->setText(tr(" 原始数据交互"));
    SatDistriButton->setText(tr(" 卫星分布"));
    SatCN0Button->setText(tr(" 卫星跟踪"));
    TrackButton->setText(tr(" 地图跟踪"));
    MessageButton->setText(tr(" 语句解析"));
    RecTraButton->setText(tr(" 离散轨迹"));
    PostureButton->setText(tr(" 姿态"));
    RecConfigButton->setText(tr(" 接收机设置"));
    LocateButton->setText(tr(" 位置信息"));
    ReplayButton->setText(tr(" 数据回放"));
    DownloadButton->setText(tr(" 接收机升级"));
    ToolsButton->setText(tr(" 工具"));
    LockButton->setText(tr(" 平台锁定"));
    ConfigButton->setText(tr(" 平台设置"));
}

void MenuWidget::setNarrowedTooltips()
{
    ConnectButton->setToolTip(tr("接收机连接"));
    OutputButton->setToolTip(tr("原始数据交互"));
    SatDistriButton->setToolTip(tr("卫星分布"));
    SatCN0Button->setToolTip(tr("卫星跟踪"));
    TrackButton->setToolTip(tr("地图跟踪"));
    MessageButton->setToolTip(tr("语句解析"));
    RecTraButton->setToolTip(tr("离散轨迹"));
    PostureButton->setToolTip(tr("姿态"));
    RecConfigButton->setToolTip(tr("接收机设置"));
    LocateButton->setToolTip(tr("位置信息"));
    ReplayButton->setToolTip(tr("数据回放"));
    DownloadButton->setToolTip(tr("接收机升级"));
    ToolsButton->setToolTip(tr("工具"));
    LockButton->setToolTip(tr("平台锁定"));
    ConfigButton->setToolTip(tr("平台设置"));
}

void MenuWidget::onExpandButton()
{
    const bool checked = ExpandButton->isChecked();
    TXLOG_INFO << "MenuWidget ExpandButton clicked,state= " << (checked ? 1 : 0);
    const QList<QPushButton *> buttons = viewButtons();
    if (checked) {
        m_bExpand = true;
        ExpandButton->setIcon(QIcon(QStringLiteral(":/imagesMenu/reduce.svg")));
        setFixedWidth(300);
        emit sendMenuWidgetWidth(1);
        setWidenedTexts();
        for (QPushButton *button : buttons)
            button->setToolTip(QString());
    } else {
        m_bExpand = false;
        ExpandButton->setIcon(QIcon(QStringLiteral(":/imagesMenu/expand.svg")));
        setFixedWidth(100);
        emit sendMenuWidgetWidth(0);
        for (QPushButton *button : buttons)
            button->setText(QString());
        setNarrowedTooltips();
    }
}

void MenuWidget::creatToolsMenue()
{
    m_toolsMenu = new QMenu;
    connect(m_toolsMenu, &QMenu::aboutToHide, this, &MenuWidget::onToolsMenuHide);

    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    auto makeAction = [this, &font](const QString &text, const QString &objectName, const QString &icon) {
        auto *action = new QAction(QIcon(icon), text, m_toolsMenu);
        action->setObjectName(objectName);
        action->setFont(font);
        // Keeps the plain icon path with the action; onToolsMenuHovered derives the hover icon
        // from it and later restores the plain one.
        action->setData(icon);
        m_toolsMenu->addAction(action);
        return action;
    };
    m_freqJamAction = makeAction(tr(" 干扰检测"), QStringLiteral("FREQJAMAction"), QStringLiteral(":/imagesMenu/icon-F.svg"));
    m_rtcmAction = makeAction(tr(" RTCM监测"), QStringLiteral("RTCMAction"), QStringLiteral(":/imagesMenu/icon-R.svg"));
    m_kmzAction = makeAction(tr(" KMZ文件"), QStringLiteral("KMZAction"), QStringLiteral(":/imagesMenu/icon-K.svg"));
    m_ttffAction = makeAction(QStringLiteral(" TTFF"), QStringLiteral("TTFFAction"), QStringLiteral(":/imagesMenu/icon-T.svg"));
    connect(m_ttffAction, &QAction::triggered, this, &MenuWidget::onOpenTTFFTool);
    TXLOG_INFO << "define TTFFAGNSSTOOL and ADDTool[TTFF]";
    m_convertAction = makeAction(tr(" 数据转换"), QStringLiteral("ExtraAction"), QStringLiteral(":/imagesMenu/icon-C.svg"));
    connect(m_convertAction, &QAction::triggered, this, &MenuWidget::onOpenConvertTool);
    TXLOG_INFO << "define CONVERTTOOL and ADDTool[Convert]";
    m_quillonAction = makeAction(QStringLiteral(" Quillon"), QString(), QStringLiteral(":/imagesMenu/icon-N.svg"));
    connect(m_quillonAction, &QAction::triggered, this, &MenuWidget::onOpenQuillon);
    TXLOG_INFO << "define QUILLONTOOL and ADDTool[Quillon]";

    m_toolsMenu->setAttribute(Qt::WA_TranslucentBackground);
    // Adding to the present flags keeps the popup type, on which closing by a click outside
    // depends.
    m_toolsMenu->setWindowFlags(m_toolsMenu->windowFlags() | Qt::FramelessWindowHint);
    m_toolsMenu->setObjectName(QStringLiteral("ToolsMenu"));

    // Examples: 120 dpi gives step 1.25 and the last branch, 220 by 270 with 5 px padding above
    // and below; 144 dpi gives 1.5 and 240 by 320; 168 dpi gives 1.75 and the first branch, 220 by
    // 270 with 1 px.
    const double step = screenScaleStep();
    QString itemRule;
    QSize size(220, 270);
    if (step > 1.5) {
        itemRule = QStringLiteral(
            "QMenu#ToolsMenu::item{ color: rgba(255,255,255,153); padding:1px 0px 1px 12px; margin: 4px 8px;}");
    } else if (step > 1.25) {
        itemRule = QStringLiteral(
            "QMenu#ToolsMenu::item{ color: rgba(255,255,255,153); padding:2px 0px 2px 14px; margin: 5px 10px;}");
        size = QSize(240, 320);
    } else {
        itemRule = QStringLiteral(
            "QMenu#ToolsMenu::item{ color: rgba(255,255,255,153); padding:5px 0px 5px 14px; margin: 5px 10px;}");
    }
    m_toolsMenu->setFixedSize(size);
    m_toolsMenu->setStyleSheet(
        QStringLiteral("QMenu#ToolsMenu{background-color:#2e56a2; margin:0px; padding:10px 0px 10px 10px;}") + itemRule);
    ToolsButton->setIcon(QIcon(QStringLiteral(":/imagesMenu/15_2.svg")));
    connect(m_toolsMenu, &QMenu::hovered, this, &MenuWidget::onToolsMenuHovered);
}

void MenuWidget::onShowToolMenu()
{
    // Opens just to the right of the bar, level with the button: at a width of 100 the offset is
    // 101. popup() returns at once, so the highlight below is set while the menu is open, and
    // onToolsMenuHide takes it back.
    m_toolsMenu->popup(mapToGlobal(QPoint(frameGeometry().width() + 1, ToolsButton->y())));
    // Built from the bar's own style sheet, not the button's, so repeated opening does not pile up
    // rules.
    ToolsButton->setStyleSheet(styleSheet() + QStringLiteral("#ToolsButton{color: rgba(255,255,255,255)}"));
    ToolsButton->setIcon(QIcon(QStringLiteral(":/imagesMenu/15.svg")));
}

void MenuWidget::onToolsMenuHide()
{
    ToolsButton->setStyleSheet(styleSheet() + QStringLiteral("#ToolsButton{color: rgba(255,255,255,123)}"));
    ToolsButton->setIcon(QIcon(QStringLiteral(":/imagesMenu/15_2.svg")));
}

void MenuWidget::onToolsMenuHovered(QAction *action)
{
    if (action == m_hoveredAction)
        return;
    // These actions carry an icon path in their data; an action added to the menu by other means
    // is left as it is.
    const QList<QAction *> own = {m_freqJamAction, m_rtcmAction, m_kmzAction, m_ttffAction, m_convertAction,
                                  m_quillonAction};
    if (m_hoveredAction && own.contains(m_hoveredAction))
        m_hoveredAction->setIcon(QIcon(m_hoveredAction->data().toString()));
    if (action && own.contains(action))
        action->setIcon(QIcon(hoverIcon(action->data().toString())));
    m_hoveredAction = action;
}

void MenuWidget::onRetranslateUI()
{
    retranslateUi(this);
    qDebug() << ConnectButton->text() << "uuuuuuuuuuuu";
    setWidenedTexts();
    for (QPushButton *button : viewButtons())
        button->setToolTip(QString());
    ExpandButton->setText(QString());
    // The menu actions are not part of the form, so retranslateUi does not reach them.
    m_freqJamAction->setText(tr("干扰检测"));
    m_kmzAction->setText(tr(" KMZ文件"));
    m_rtcmAction->setText(tr(" RTCM监测"));
    m_convertAction->setText(tr(" 数据转换"));
    m_quillonAction->setText(QStringLiteral(" Quillon"));
    // Last, because the wide texts were set above whatever the form: in a narrow bar this clears
    // them and sets the tooltips in the new language.
    onExpandButton();
}

void MenuWidget::onOpenTTFFTool()
{
    StartRunTool(QStringLiteral("TessaroxAGNSS"));
}

void MenuWidget::onOpenConvertTool()
{
    StartRunTool(QStringLiteral("Trendal"));
}

void MenuWidget::onOpenQuillon()
{
    StartRunTool(QStringLiteral("Quillon"));
}

QList<QProcess *> MenuWidget::processes() const
{
    // StartRunTool makes the bar the parent of each process, so its children are the list. An
    // ended tool stays in it until its deferred deletion is carried out.
    return findChildren<QProcess *>(QString(), Qt::FindDirectChildrenOnly);
}

void MenuWidget::StartRunTool(const QString &fileName)
{
    const QString path = m_toolDir + QStringLiteral("/") + fileName;
    auto *process = new QProcess(this);
    m_process = process;
    // Error output joins standard output, so the one read handler covers both.
    process->setProcessChannelMode(QProcess::MergedChannels);
    // Each tool's output is read by its own handler, so no tool blocks on a full pipe.
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] { forwardOutput(process); });
    connect(process, &QProcess::started, this, [this, fileName] {
        TXLOG_INFO << "[" << fileName << "]" << " Successfully started";
        emit toolStarted(fileName);
    });
    connect(process, &QProcess::errorOccurred, this, [this, process, fileName](QProcess::ProcessError error) {
        // Other errors are only logged here. After a crash finished follows, and that handler
        // deletes the object.
        if (error != QProcess::FailedToStart) {
            TXLOG_INFO << "[" << fileName << "] " << process->errorString();
            return;
        }
        TXLOG_INFO << "[" << fileName << "]" << " FAIL TO START";
        const QString reason = process->errorString();
        // A process that never ran sends no finished signal: it goes here.
        process->deleteLater();
        reportFailure(fileName, reason);
    });
    // Each start makes a process object: it goes when its tool ends, after its last output.
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this, [this, process] {
        // Picks up output that arrived after the last read signal, before the object goes.
        forwardOutput(process);
        process->deleteLater();
    });
    // Returns before the outcome is known, which started or errorOccurred reports; the handlers
    // are therefore connected beforehand. The language is passed as an argument of its own,
    // without a shell.
    process->start(path, QStringList{m_language}, QIODevice::ReadWrite);
}

void MenuWidget::reportFailure(const QString &fileName, const QString &error)
{
    // Listeners are told before the message is shown. The message widget is made at the first
    // failure and used again.
    emit toolFailed(fileName, error);
    if (!m_messageWidget)
        m_messageWidget = new MessageWidget(this);
    // The two-argument form of arg() fills both places in one pass, so a %1 within the error text
    // stays as it is.
    m_messageWidget->exec(window(), tr("工具"), tr("无法启动 %1：%2").arg(fileName, error), MessageWidget::AcceptButton,
                          MessageWidget::AcceptButton);
}

void MenuWidget::forwardOutput(QProcess *process)
{
    // Reading empties the channel, so a later call with nothing new logs nothing.
    const QByteArray output = process->readAllStandardOutput();
    if (!output.isEmpty())
        qDebug().noquote() << QString::fromLocal8Bit(output);
}

void MenuWidget::readProgressData()
{
    // Serves the tool started last; output its handler has already read is not logged twice.
    if (m_process)
        forwardOutput(m_process);
}
