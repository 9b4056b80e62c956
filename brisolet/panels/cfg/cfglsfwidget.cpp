/*
 * Queries the leap-second forecast of one satellite system and shows the reply in a table.
 * Choosing a system runs onSetConfig, which arms the request, blanks the value column, starts the
 * timer and sends the query. Received bytes then reach matchForecast, which cuts complete lines
 * out of replyBuffer, passes over those of other systems and gives the first remaining one to
 * parseReply. The selector's index is the system number both in the query and in the check of the
 * reply, so it must not move without a new query or a reset by prepareCmd.
 */
#include "cfglsfwidget.h"

#include "cfgkeypanel.h"
#include "frame/cfgparentwidget1.h"
#include "frame/cfgreply.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kKey = QStringLiteral("$LSF");

const char kStyle[] =
    "QTableWidget { background-color: white; border: 1px solid #e5e5e5; font-size: 14px; font-family: SimHei;"
    " color: #666666; }\n"
    "QHeaderView::section:horizontal { background-color: #f2f2f2; color: #333333; height: 60px;"
    " border: 1px solid #e5e5e5; }\n"
    "QScrollBar:vertical { width: 10px; background: rgba(0, 0, 0, 10%); }\n"
    "QScrollBar:horizontal { height: 10px; background: rgba(0, 0, 0, 10%); }\n"
    "QScrollBar::handle { background: #3461b6; min-height: 20px; min-width: 20px; }\n"
    "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }\n";

struct ForecastRow
{
    const char *parameter;
    const char *unit;
    const char *description;
};

// The order of the rows is the order of the reply's fields, since parseReply writes field n to row
// n: utcWN is row 5 and takes the sixth field. The table needs exactly kRows entries; a missing
// one would leave null pointers that buildForm reads through. QT_TRANSLATE_NOOP only marks the
// texts, and tr() looks them up when the form is built.
const ForecastRow kForecastRows[CFGLSFWidget::kRows] = {
    {"System", "", QT_TRANSLATE_NOOP("CFGLSFWidget", "输出闰秒预告信息所对应的系统")},
    {"Flag", "", QT_TRANSLATE_NOOP("CFGLSFWidget", "闰秒预告信息有效标志 0-无效 1-有效")},
    {"utcTLS", "s", QT_TRANSLATE_NOOP("CFGLSFWidget", "闰秒事件发生前,UTC与系统时差，GLO 系统无此参数")},
    {"utcTLSF", "s", QT_TRANSLATE_NOOP("CFGLSFWidget", "闰秒事件发生后， UTC 与系统时差，GLO 系统无此参数")},
    {"utcTOT", "s", QT_TRANSLATE_NOOP("CFGLSFWidget", "UTC 参考周内秒，GLO 系统，此参数对应 GLO UTC A0")},
    {"utcWN", QT_TRANSLATE_NOOP("CFGLSFWidget", "星期"),
     QT_TRANSLATE_NOOP("CFGLSFWidget", "UTC参考周数，GLO 系统，此参数对应 GLO UTC A1")},
    {"utcDN", QT_TRANSLATE_NOOP("CFGLSFWidget", "天"),
     QT_TRANSLATE_NOOP("CFGLSFWidget", "闰秒事件发生的UTC周内天数，GLO 系统，此参数对应 GLO UTC DN")},
    {"utcWNLSF", QT_TRANSLATE_NOOP("CFGLSFWidget", "星期"),
     QT_TRANSLATE_NOOP("CFGLSFWidget", "闰秒事件发生的UTC周数，GLO 系统，此参数对应 GLO UTC KP")},
    {"utcA0", "2^-30s", QT_TRANSLATE_NOOP("CFGLSFWidget", "UTC多项式常项系数A0，GLO 系统，此参数对应 GLO UTC tc")},
    {"utcA1", "2^-50s", QT_TRANSLATE_NOOP("CFGLSFWidget", "UTC多项式一阶系数A1，GLO 系统，此参数对应 GLO UTC tg")},
};

} // namespace

CFGLSFWidget::CFGLSFWidget(QWidget *parent, QTextBrowser *textbrower) : CfgBaseWidget1(parent, textbrower)
{
    buildForm();
    m_queryTimer = new QTimer(this);
    m_queryTimer->setObjectName(QStringLiteral("queryTimer"));
    m_queryTimer->setSingleShot(true);
    m_queryTimer->setInterval(CFGParentWidget1::kReplyTimerMs);
    connect(m_queryTimer, &QTimer::timeout, this, &CFGLSFWidget::onQueryTimeout);
    connect(m_systemCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CFGLSFWidget::onSetConfig);
    // This first call also creates the cells of the value column. values() and parseReply use them
    // without a null check, so it must come before either.
    clearValues();
}

void CFGLSFWidget::buildForm()
{
    resize(1000, 576);
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(QLatin1String(kStyle));
    auto *outer = new QVBoxLayout(this);
    auto *helpRow = new QHBoxLayout;
    auto *help = new QLabel(tr("指令格式说明：$LSF"), this);
    help->setObjectName(QStringLiteral("label_6"));
    helpRow->addStretch();
    helpRow->addWidget(help);
    helpRow->addStretch();
    outer->addLayout(helpRow);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(frame);
    auto *label = new QLabel(tr("卫星系统："), frame);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 0, 0);
    m_systemCombo = new QComboBox(frame);
    m_systemCombo->setObjectName(QStringLiteral("comboBox"));
    m_systemCombo->setMinimumWidth(120);
    // The position of an item is the system number sent in the query, so the order here is part of
    // the protocol: BDS at index 1 is asked for with "$LSF,1".
    m_systemCombo->addItems({QStringLiteral("GPS"), QStringLiteral("BDS"), QStringLiteral("GLO"), QStringLiteral("GAL"),
                             QStringLiteral("IRNSS")});
    grid->addWidget(m_systemCombo, 0, 1);
    grid->setColumnStretch(2, 1);

    m_table = new QTableWidget(kRows, 4, frame);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setFrameShape(QFrame::Box);
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    const QString headers[] = {tr("参数"), tr("参数值"), tr("单位"), tr("描述")};
    QFont bold = m_table->font();
    bold.setBold(true);
    for (int column = 0; column < 4; ++column) {
        auto *item = new QTableWidgetItem(headers[column]);
        item->setFont(bold);
        item->setTextAlignment((column == 0 || column == 3 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        m_table->setHorizontalHeaderItem(column, item);
    }
    for (int row = 0; row < kRows; ++row) {
        const ForecastRow &r = kForecastRows[row];
        m_table->setItem(row, 0, new QTableWidgetItem(tr(r.parameter)));
        // An empty unit gives an empty cell without going through tr().
        m_table->setItem(row, 2, new QTableWidgetItem(*r.unit ? tr(r.unit) : QString()));
        m_table->setItem(row, 3, new QTableWidgetItem(tr(r.description)));
    }
    // The values come later: their column has room for the longest ones from the start.
    m_table->resizeColumnsToContents();
    m_table->setColumnWidth(1, 160);
    m_table->resizeRowsToContents();
    grid->addWidget(m_table, 1, 0, 1, 3);
    outer->addWidget(frame, 1);
}

// Cells are created on first use and reused afterwards, so clearing again changes only their text.
void CFGLSFWidget::clearValues()
{
    for (int row = 0; row < kRows; ++row) {
        QTableWidgetItem *cell = m_table->item(row, 1);
        if (!cell) {
            cell = new QTableWidgetItem;
            m_table->setItem(row, 1, cell);
        }
        cell->setText(QString());
    }
}

QStringList CFGLSFWidget::values() const
{
    QStringList out;
    for (int row = 0; row < kRows; ++row)
        out << m_table->item(row, 1)->text();
    return out;
}

void CFGLSFWidget::prepareCmd()
{
    // The host queries GPS itself right after this; the reset alone must not query too.
    m_queryTimer->stop();
    {
        // Without the blocker, going back from another system to index 0 would run onSetConfig and
        // send a query of its own.
        const QSignalBlocker blocker(m_systemCombo);
        m_systemCombo->setCurrentIndex(0);
    }
    clearValues();
}

// The request is fully armed before the command goes out, so even a reply delivered during the
// emit finds pollPending set and the old values gone. pollPending is set after resetRequest, so it
// holds true whatever the reset leaves. Starting the timer again restarts its full interval, which
// gives a quick second choice its own waiting time.
void CFGLSFWidget::onSetConfig()
{
    const QString query = kKey + QLatin1Char(',') + QString::number(m_systemCombo->currentIndex()) + QStringLiteral("\r\n");
    resetRequest();
    pollPending = true;
    checkTimeout();   // stamps the query, so silence is reported too
    clearValues();
    m_queryTimer->start();
    emit sendCommand(query);
}

void CFGLSFWidget::onQueryTimeout()
{
    // Only the panel shown reports.
    if (isHidden() || !pollPending)
        return;
    checkTimeout();
}

void CFGLSFWidget::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    if (pollPending)
        matchForecast();
    else
        checkCfgAcks();
}

// True only for a valid line whose first field is a number from 0 to 255 other than the selected
// index. With GLO (2) selected, a reply starting with 1 is passed over. A damaged line or an
// unreadable system gives false, so it goes on to parseReply and fails the query instead of being
// skipped.
bool CFGLSFWidget::isOtherSystem(const QString &line) const
{
    const CfgReply::CfgLine reply = CfgReply::parseCfgLine(line);
    int system = -1;
    return reply.valid && !reply.fields.isEmpty() && readIndex(reply.fields.first(), 0, 255, &system)
        && system != m_systemCombo->currentIndex();
}

// Works on replyBuffer across calls, because a reply may arrive in pieces. Without the key nothing
// is removed, so a key split between two deliveries can still be completed. Once the key is found,
// the bytes before it are dropped and the line stays in the buffer until its line end arrives.
void CFGLSFWidget::matchForecast()
{
    const QByteArray key = kKey.toUtf8();
    while (pollPending) {
        const int pos = replyBuffer.indexOf(key);
        if (pos < 0)
            return;
        replyBuffer.remove(0, pos);
        const int end = replyBuffer.indexOf("\r\n");
        if (end < 0)
            return;
        const QString line = QString::fromUtf8(replyBuffer.left(end));
        if (isOtherSystem(line)) {
            // The two extra bytes are the line end; removing the whole line lets the loop look for
            // a later reply in the same buffer.
            replyBuffer.remove(0, end + 2);
            continue;
        }
        // The text reported is the buffer from the matched line onward, not just that line, and is
        // copied before the request is finished.
        const QString text = QString::fromUtf8(replyBuffer);
        const bool ok = parseReply(line);
        m_queryTimer->stop();
        finishRequest(true, ok, ok ? text : QString());
    }
}

// The exact field count is checked before any cell is written, so a refused line changes nothing
// and at(row) stays in range. The first field, the system number, fills the "System" row.
bool CFGLSFWidget::parseReply(QString line)
{
    const CfgReply::CfgLine reply = CfgReply::parseCfgLine(line);
    if (!reply.valid || reply.name.compare(kKey, Qt::CaseInsensitive) != 0 || reply.fields.size() != kRows)
        return false;
    for (int row = 0; row < kRows; ++row)
        m_table->item(row, 1)->setText(reply.fields.at(row).toLower());
    return true;
}
