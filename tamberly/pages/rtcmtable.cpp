/*
 * Shows a running log of MSM frames under an antenna box, a pause button and a clear button.
 * parseData takes one whole frame per call, has it summarised, and appends a line when the frame
 * belongs to the chosen antenna. The constructor creates the widgets first and then calls
 * onRetranslateUI and updatePauseIcon, which use them without a null check.
 */
#include "rtcmtable.h"

#include "msmsummary.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextBrowser>

RTCMTable::RTCMTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : MsgBaseWidget(parent, introStr, treeParent)
{
    setObjectName(QStringLiteral("RTCMTable_"));
    resize(808, 532);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));

    m_antenna = new QComboBox(this);
    m_antenna->setObjectName(QStringLiteral("AntComboBox"));
    // The two entries start blank and get their texts by index in onRetranslateUI, so both must
    // exist before that call.
    m_antenna->addItem(QString());
    m_antenna->addItem(QString());
    m_antenna->setMinimumSize(152, 34);
    m_antenna->setMaximumSize(152, 34);
    m_antenna->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_antenna->setStyleSheet(
        QStringLiteral("min-width: 150px;\nmax-width: 150px;\nmin-height: 32px;\nmax-height: 32px;\n\n"));
    row->addWidget(m_antenna);

    m_pause = new QPushButton(this);
    m_pause->setObjectName(QStringLiteral("PauseButton"));
    m_pause->setMaximumSize(32, 32);
    m_pause->setCheckable(true);
    m_pause->setIconSize(QSize(30, 30));
    row->addWidget(m_pause);

    m_clear = new QPushButton(this);
    m_clear->setObjectName(QStringLiteral("ClearButton"));
    m_clear->setMaximumSize(32, 32);
    m_clear->setCheckable(true);
    m_clear->setIcon(QIcon(QStringLiteral(":/SubWindows/imagesSub/clear.png")));
    m_clear->setIconSize(QSize(30, 30));
    row->addWidget(m_clear);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(row, 0, 0);

    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("textBrowser"));
    m_text->document()->setMaximumBlockCount(kMaxLines);
    grid->addWidget(m_text, 1, 0);

    onRetranslateUI();
    updatePauseIcon();
    // A checkable button flips its state before it emits clicked, so updatePauseIcon already sees
    // the new one. m_paused and the button both start off and flip together with each click;
    // setChecked from code emits no clicked and would leave m_paused behind.
    connect(m_pause, &QPushButton::clicked, this, [this] {
        m_paused = !m_paused;
        updatePauseIcon();
    });
    connect(m_clear, &QPushButton::clicked, m_text, &QTextBrowser::clear);
}

void RTCMTable::updatePauseIcon()
{
    m_pause->setIcon(QIcon(m_pause->isChecked() ? QStringLiteral(":/SubWindows/imagesSub/start.png")
                                                : QStringLiteral(":/SubWindows/imagesSub/stop.png")));
}

void RTCMTable::onRetranslateUI()
{
    setWindowTitle(QCoreApplication::translate("RTCMTable_", "Form"));
    m_antenna->setItemText(0, QCoreApplication::translate("RTCMTable_", "主天线"));
    m_antenna->setItemText(1, QCoreApplication::translate("RTCMTable_", "从天线"));
    m_pause->setToolTip(QCoreApplication::translate("RTCMTable_", "暂停滚动"));
    m_pause->setText(QString());
    m_clear->setToolTip(QCoreApplication::translate("RTCMTable_", "清除回滚"));
    m_clear->setText(QString());
}

bool RTCMTable::parseData(QByteArray data)
{
    // Frames that arrive during a pause are dropped, not kept for later.
    if (m_paused)
        return false;
    const std::optional<MsmSummary> summary = parseMsmFrame(data);
    // The box index is compared directly with the antenna bit, so entry 0 must stay the main
    // antenna and entry 1 the slave. A frame that is no complete MSM gives no summary and adds no
    // line.
    if (!summary || summary->antenna != m_antenna->currentIndex())
        return false;
    m_text->append(msmSummaryLine(*summary));
    return false;
}
