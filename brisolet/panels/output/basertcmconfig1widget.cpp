/*
 * Composes the receiver command lines that turn on RTCM messages, and emits the command that stops
 * them. Building creates two pages of check box and combo pairs and connects them afterwards; from
 * then on a change of port, rate, tick or page runs onSetCfg. That slot reads the ticks straight
 * from the widgets of the page shown, finds the partner combo of a box through the object names
 * given in addMessage, and passes the joined lines to writeCommand. Received bytes are looked at
 * only while a set is pending.
 */
#include "basertcmconfig1widget.h"

#include "outputpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kButtonStyle[] = "color: white;\nbackground-color: #3461b6;\nborder-radius: 5px;\nfont-size: 12px;\n"
                            "font-family: SimHei;";

// Form texts are translated in the form's context.
QString formText(const char *text)
{
    // The context differs from the "BaseRTCMConfig1Widget" one used for the combo items. Qt looks
    // a text up by context and source together, so moving a text from one to the other without its
    // translation entry makes it fall back to the source text.
    return QCoreApplication::translate("baseRTCMconfig1", text);
}

const char *const kRateItems[] = {QT_TRANSLATE_NOOP("BaseRTCMConfig1Widget", "1HZ"),
                                  QT_TRANSLATE_NOOP("BaseRTCMConfig1Widget", "2HZ"),
                                  QT_TRANSLATE_NOOP("BaseRTCMConfig1Widget", "5HZ"),
                                  QT_TRANSLATE_NOOP("BaseRTCMConfig1Widget", "10HZ"),
                                  QT_TRANSLATE_NOOP("BaseRTCMConfig1Widget", "20HZ"),
                                  QT_TRANSLATE_NOOP("BaseRTCMConfig1Widget", "50HZ")};
// Runs parallel to kRateItems, and the combo index selects from both: index 2 shows "5HZ" and
// sends "0.2". A rate added, removed or moved in one array needs the same change in the other.
const char *const kPeriods[] = {"1", "0.5", "0.2", "0.1", "0.05", "0.02"};

// Page 1, row by row across the GPS, GLONASS and BDS columns: the box order.
const int kObservations[6][3] = {{1001, 1009, 1123}, {1002, 1010, 1124}, {1003, 1011, 1125},
                                 {1004, 1012, 1126}, {1074, 1084, 1127}, {1075, 1085, 1104}};
// Page 2: station messages (left column) and auxiliary messages every 60 s (right column).
const int kStation[] = {1005, 1006, 1007};
const int kAuxiliary[] = {63, 1042, 1019, 1020, 1045, 1046, 1033, 1105};

} // namespace

BaseRTCMConfig1Widget::BaseRTCMConfig1Widget(QWidget *parent, QTextBrowser *textbrower)
    : CfgBaseWidget1(parent, textbrower)
{
    buildForm();
    // Matches the initial m_firstPage = true. The page label starts at "1/2" for the same reason,
    // so no switchPage call is needed here.
    m_page2->hide();
    m_upButton->setEnabled(false);
    // Connected after the combos are filled, so building the panel composes nothing.
    connect(m_portCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &BaseRTCMConfig1Widget::onSetCfg);
    connect(m_downButton, &QPushButton::clicked, this, [this] { switchPage(false); });
    connect(m_upButton, &QPushButton::clicked, this, [this] { switchPage(true); });
    for (const QList<QCheckBox *> &boxes : m_boxes) {
        for (QCheckBox *box : boxes) {
            // Takes what follows the first underscore, so "checkBox60_1019" and "checkBox_1005"
            // give "comboBox_1019" and "comboBox_1005". The search starts at the page frame
            // because addMessage makes it the parent of both widgets.
            auto *combo = box->parentWidget()->findChild<QComboBox *>(
                QStringLiteral("comboBox_") + box->objectName().section(QLatin1Char('_'), 1));
            connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &BaseRTCMConfig1Widget::onSetCfg);
            // The clicked signal comes from the user's click and not from setChecked, so ticking a
            // box in code composes nothing until onSetCfg is called.
            connect(box, &QCheckBox::clicked, this, &BaseRTCMConfig1Widget::onSetCfg);
        }
    }
    // Goes out directly instead of through onSetCfg, so the ticks, cfgLines and the editor text
    // stay as they are.
    connect(m_stopButton, &QPushButton::clicked, this, [this] { emit sendCommand(OutputPanel::stopCommand()); });
}

void BaseRTCMConfig1Widget::buildForm()
{
    resize(900, 520);
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    auto *help = new QLabel(formText("指令格式说明：Message COMX Frequency"), this);
    help->setObjectName(QStringLiteral("label"));
    top->addWidget(help);
    top->addStretch();
    m_stopButton = new QPushButton(formText("停止串口输出"), this);
    m_stopButton->setObjectName(QStringLiteral("pushButton_stop"));
    top->addWidget(m_stopButton);
    auto *portLabel = new QLabel(formText("输出口："), this);
    portLabel->setObjectName(QStringLiteral("label_2"));
    top->addWidget(portLabel);
    m_portCombo = new QComboBox(this);
    m_portCombo->setObjectName(QStringLiteral("comboBox_com"));
    m_portCombo->addItems({formText("当前"), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3")});
    m_portCombo->setMinimumWidth(90);
    top->addWidget(m_portCombo);
    outer->addLayout(top);

    auto *heading = new QLabel(formText("RTCM  V3 差分电文配置:"), this);
    heading->setObjectName(QStringLiteral("label_3"));
    outer->addWidget(heading);
    m_page1 = buildObservationPage();
    m_page2 = buildStationPage();
    outer->addWidget(m_page1, 1);
    outer->addWidget(m_page2, 1);

    auto *pageRow = new QHBoxLayout;
    pageRow->addStretch();
    m_upButton = new QPushButton(formText("上一页"), this);
    m_upButton->setObjectName(QStringLiteral("pushButton_up"));
    m_pageLabel = new QLabel(QStringLiteral("1/2"), this);
    m_pageLabel->setObjectName(QStringLiteral("label_page"));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_pageLabel->setMinimumWidth(40);
    m_downButton = new QPushButton(formText("下一页"), this);
    m_downButton->setObjectName(QStringLiteral("pushButton_down"));
    pageRow->addWidget(m_upButton);
    pageRow->addWidget(m_pageLabel);
    pageRow->addWidget(m_downButton);
    pageRow->addStretch();
    outer->addLayout(pageRow);
    // Runs last because all three buttons must exist by now; m_stopButton comes from the top row
    // and the other two from the page row.
    for (QPushButton *button : {m_stopButton, m_upButton, m_downButton}) {
        button->setStyleSheet(QLatin1String(kButtonStyle));
        button->setMinimumSize(90, 28);
    }
}

QCheckBox *BaseRTCMConfig1Widget::addMessage(QFrame *page, QGridLayout *grid, int number, bool every60s, int row,
                                             int column)
{
    const QString digits = QString::number(number);
    auto *box = new QCheckBox(QStringLiteral("RTCM") + digits, page);
    // The name is data, not just a label: the digits lead to the combo, and the "checkBox60"
    // prefix tells onSetCfg to write the fixed period. It must hold exactly one underscore, or
    // onSetCfg skips the box.
    box->setObjectName((every60s ? QStringLiteral("checkBox60_") : QStringLiteral("checkBox_")) + digits);
    auto *combo = new QComboBox(page);
    combo->setObjectName(QStringLiteral("comboBox_") + digits);
    combo->setMinimumWidth(80);
    if (every60s) {
        // With a single item the index stays at 0, so this combo never triggers composing; only
        // its box does.
        combo->addItem(QCoreApplication::translate("BaseRTCMConfig1Widget", "60s"));
    } else {
        for (const char *item : kRateItems)
            combo->addItem(QCoreApplication::translate("BaseRTCMConfig1Widget", item));
    }
    // Each message column covers two grid columns, the box and then its combo. Message column 2
    // therefore uses grid columns 4 and 5.
    grid->addWidget(box, row, column * 2);
    grid->addWidget(combo, row, column * 2 + 1);
    return box;
}

QFrame *BaseRTCMConfig1Widget::buildObservationPage()
{
    auto *page = new QFrame(this);
    page->setObjectName(QStringLiteral("frame"));
    auto *layout = new QVBoxLayout(page);
    auto *observables = new QLabel(formText("观测量数值："), page);
    observables->setObjectName(QStringLiteral("label_4"));
    layout->addWidget(observables);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    const char *const names[] = {"label_5", "label_6", "label_7"};
    const char *const texts[] = {"GPS观测值：", "GLONASS观测值:", "BDS观测值："};
    for (int column = 0; column < 3; ++column) {
        auto *label = new QLabel(formText(texts[column]), page);
        label->setObjectName(QLatin1String(names[column]));
        // The heading spans the box and combo columns of its group. It fills grid row 0, which is
        // why the messages below start at row + 1.
        grid->addWidget(label, 0, column * 2, 1, 2);
    }
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 3; ++column)
            m_boxes[0] << addMessage(page, grid, kObservations[row][column], false, row + 1, column);
    }
    // Three message columns occupy grid columns 0 to 5, so the empty column 6 takes the spare
    // width and keeps the pairs packed to the left.
    grid->setColumnStretch(6, 1);
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

QFrame *BaseRTCMConfig1Widget::buildStationPage()
{
    auto *page = new QFrame(this);
    page->setObjectName(QStringLiteral("frame_2"));
    auto *grid = new QGridLayout(page);
    grid->setHorizontalSpacing(12);
    auto *station = new QLabel(formText("基站坐标及天线描述："), page);
    station->setObjectName(QStringLiteral("label_9"));
    grid->addWidget(station, 0, 0, 1, 2);
    auto *auxiliary = new QLabel(formText("辅助信息:"), page);
    auxiliary->setObjectName(QStringLiteral("label_10"));
    grid->addWidget(auxiliary, 0, 2, 1, 2);
    // Row by row across the two columns: the box order.
    const int rows = int(std::size(kAuxiliary));
    // The longer auxiliary list sets the row count, and the left column simply ends after three
    // rows. The box order therefore starts 1005, 63, 1006, 1042, 1007, 1019 and goes on with
    // auxiliary messages alone. Should kStation ever outgrow kAuxiliary, its extra entries would
    // not be built.
    for (int row = 0; row < rows; ++row) {
        if (row < int(std::size(kStation)))
            m_boxes[1] << addMessage(page, grid, kStation[row], false, row + 1, 0);
        m_boxes[1] << addMessage(page, grid, kAuxiliary[row], true, row + 1, 1);
    }
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(rows + 1, 1);
    return page;
}

QList<QCheckBox *> BaseRTCMConfig1Widget::pageBoxes(int page) const
{
    // Pages count from 1 but m_boxes from 0. Any other page number yields an empty list instead of
    // an index outside the array.
    return page == 1 || page == 2 ? m_boxes[page - 1] : QList<QCheckBox *>();
}

QString BaseRTCMConfig1Widget::periodText(int index)
{
    // A combo without a selection reports -1, which lands here as an empty text, as does an index
    // past the last period.
    return index >= 0 && index < int(std::size(kPeriods)) ? QLatin1String(kPeriods[index]) : QString();
}

void BaseRTCMConfig1Widget::switchPage(bool firstPage)
{
    // Has to be set before onSetCfg runs below, since that slot uses it to choose the page it
    // composes. Ticks are not cleared on a switch, so returning to a page composes its earlier
    // selection again.
    m_firstPage = firstPage;
    m_page1->setVisible(firstPage);
    m_page2->setVisible(!firstPage);
    m_upButton->setEnabled(!firstPage);
    m_downButton->setEnabled(firstPage);
    setEditorText(QString());
    m_pageLabel->setText(firstPage ? QStringLiteral("1/2") : QStringLiteral("2/2"));
    onSetCfg();
}

void BaseRTCMConfig1Widget::onSetCfg()
{
    cfgLines.clear();
    const QString port = OutputPanel::portText(m_portCombo->currentIndex());
    QFrame *page = m_firstPage ? m_page1 : m_page2;
    QString text;
    // Only boxes of the visible page count; ticks on the hidden page add nothing to the command.
    // The lines follow the box order, not the order of clicking.
    for (const QCheckBox *box : qAsConst(m_boxes[m_firstPage ? 0 : 1])) {
        const QStringList parts = box->objectName().split(QLatin1Char('_'));
        if (parts.size() != 2 || !box->isChecked())
            continue;
        QString line;
        if (!m_firstPage && parts.at(0) == QLatin1String("checkBox60")) {
            // No space is put between message and port here, so any separator has to be part of
            // the port text. For message 1019 the line is "RTCM1019", the port text, then " 60 "
            // and the line end.
            line = box->text() + port + QStringLiteral(" 60 \r\n");
        } else {
            const auto *combo = page->findChild<QComboBox *>(QStringLiteral("comboBox_") + parts.at(1));
            // With message 1074 at "5HZ" the combo index is 2, giving "RTCM1074", the port text
            // and " 0.2" before the line end.
            line = box->text() + port + QLatin1Char(' ') + periodText(combo ? combo->currentIndex() : -1)
                + QStringLiteral("\r\n");
        }
        cfgLines << line;
        text += line;
    }
    // Also called when nothing is ticked, with an empty text and an empty cfgLines.
    writeCommand(text);
}

// The pending test comes first, so bytes that arrive with no set under way never reach
// acceptBytes.
void BaseRTCMConfig1Widget::onUpdateBuffer(QByteArray data)
{
    // Only a set is ever pending: the item has no query.
    if (!cfgPending || !acceptBytes(data))
        return;
    checkEchoLines();   // one accepted echo per command line sent
}
