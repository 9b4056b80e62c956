/*
 * Composes the commands that switch receiver logs on, and reads the receiver's current log list
 * back into the same check boxes. Five pages are built from the OutputLogs tables, and a page gets
 * its rates and signal connections on its first visit. Clicks and combo changes run onSetCfg,
 * which turns the ticked boxes of the page shown into lines for writeCommand. In the other
 * direction, matchLogList waits for a complete list, applies it through parseReply and keeps the
 * entries in logList, from which showPage ticks each page as it is opened. Both directions share
 * kRates and the object names of the widgets.
 */
#include "cfgmsgwidgeth.h"

#include "frame/cfgreply.h"
#include "outputlogs.h"
#include "outputpanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char kButtonStyle[] = "color: white;\nbackground-color: #3461b6;\nborder-radius: 5px;\nfont-size: 12px;\n"
                            "font-family: SimHei;";
const QString kListHeader = QStringLiteral("<LOGLIST");
// Starts the count line and the entries of a list. It is stripped before a line is parsed, and its
// presence tells entries from other output.
const QString kEntryMark = QStringLiteral("<\t");

// The rate items, in combo order, with the period each stands for.
struct Rate
{
    const char *item;
    const char *period;
};
// Used in both directions: rateToPeriod goes from item to period when composing, and parseReply
// from period to item when reading back. Periods are compared as text, so their spelling here has
// to equal the receiver's.
const Rate kRates[] = {{QT_TRANSLATE_NOOP("cfgMsgwidgetH", "1HZ"), "1"},    {QT_TRANSLATE_NOOP("cfgMsgwidgetH", "2HZ"), "0.5"},
                       {QT_TRANSLATE_NOOP("cfgMsgwidgetH", "5HZ"), "0.2"},  {QT_TRANSLATE_NOOP("cfgMsgwidgetH", "10HZ"), "0.1"},
                       {QT_TRANSLATE_NOOP("cfgMsgwidgetH", "20HZ"), "0.05"}, {QT_TRANSLATE_NOOP("cfgMsgwidgetH", "50HZ"), "0.02"}};

QString lastNamePart(const QObject *object)
{
    // Takes the part after the last underscore, so "checkBox_GGA" gives "GGA" and
    // "checkBox_NO_HPR2" gives "HPR2". A log name holding an underscore would be cut short and its
    // combo not found.
    return object->objectName().section(QLatin1Char('_'), -1);
}

} // namespace

cfgMsgwidgetH::cfgMsgwidgetH(QWidget *parent, QTextBrowser *textbrower) : CfgBaseWidget1(parent, textbrower)
{
    buildForm();
    connect(m_downButton, &QPushButton::clicked, this, [this] { switchPage(curPage + 1); });
    connect(m_upButton, &QPushButton::clicked, this, [this] { switchPage(curPage - 1); });
    connect(m_stopButton, &QPushButton::clicked, this, [this] { emit sendCommand(OutputPanel::stopCommand()); });
    // The page is shown after this and the signals are connected last, so the initial state
    // triggers no composing. onSetCfg treats any state other than binary as ASCII.
    m_asciiRadio->setChecked(true);
    // Building the panel writes nothing into the editor.
    showPage(1, false);
    connect(m_portCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &cfgMsgwidgetH::onSetCfg);
    connect(m_asciiRadio, &QRadioButton::clicked, this, &cfgMsgwidgetH::onSetCfg);
    connect(m_binaryRadio, &QRadioButton::clicked, this, &cfgMsgwidgetH::onSetCfg);
}

void cfgMsgwidgetH::buildForm()
{
    resize(1000, 560);
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    auto *help = new QLabel(tr("指令格式说明："), this);
    help->setObjectName(QStringLiteral("label"));
    top->addWidget(help);
    top->addStretch();
    m_stopButton = new QPushButton(tr("停止串口输出"), this);
    m_stopButton->setObjectName(QStringLiteral("pushButton_stop"));
    top->addWidget(m_stopButton);
    auto *portLabel = new QLabel(tr("输出口："), this);
    portLabel->setObjectName(QStringLiteral("label_6"));
    top->addWidget(portLabel);
    m_portCombo = new QComboBox(this);
    m_portCombo->setObjectName(QStringLiteral("comboBox_com"));
    m_portCombo->addItems({tr("当前"), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3")});
    m_portCombo->setMinimumWidth(90);
    top->addWidget(m_portCombo);
    outer->addLayout(top);

    m_boxes.reserve(kPages);
    // Pages must be built in ascending order: buildPage appends to m_boxes, m_namings and
    // m_pageFrames, and the rest of the class reads them at page - 1.
    for (int page = 1; page <= kPages; ++page)
        outer->addWidget(buildPage(page), 1);

    auto *bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("frame_bottom"));
    auto *bottomRow = new QHBoxLayout(bottom);
    m_asciiRadio = new QRadioButton(QStringLiteral("ASCII"), bottom);
    m_asciiRadio->setObjectName(QStringLiteral("radio_ASCII"));
    m_binaryRadio = new QRadioButton(tr("二进制"), bottom);
    m_binaryRadio->setObjectName(QStringLiteral("radio_BIN"));
    auto *formats = new QButtonGroup(this);
    formats->setObjectName(QStringLiteral("buttonGroup"));
    formats->addButton(m_asciiRadio);
    formats->addButton(m_binaryRadio);
    bottomRow->addWidget(m_asciiRadio);
    bottomRow->addWidget(m_binaryRadio);
    bottomRow->addStretch();
    m_upButton = new QPushButton(tr("上一页"), bottom);
    m_upButton->setObjectName(QStringLiteral("pushButton_up"));
    m_pageLabel = new QLabel(QStringLiteral("1/5"), bottom);
    m_pageLabel->setObjectName(QStringLiteral("label_page"));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_pageLabel->setMinimumWidth(40);
    m_downButton = new QPushButton(tr("下一页"), bottom);
    m_downButton->setObjectName(QStringLiteral("pushButton_down"));
    bottomRow->addWidget(m_upButton);
    bottomRow->addWidget(m_pageLabel);
    bottomRow->addWidget(m_downButton);
    bottomRow->addStretch();
    outer->addWidget(bottom);

    for (QPushButton *button : {m_stopButton, m_upButton, m_downButton}) {
        button->setStyleSheet(QLatin1String(kButtonStyle));
        button->setMinimumSize(90, 28);
    }
}

QFrame *cfgMsgwidgetH::buildPage(int page)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame_page%1").arg(page));
    auto *row = new QHBoxLayout(frame);
    row->setSpacing(24);

    // The page's groups side by side, each a heading over its grid of box and combo pairs. On
    // page 1 each group lies in an inner frame of its own.
    QMap<int, QGridLayout *> grids;
    // Both maps are keyed by the index in groups(), which is also what log.group holds. That lets
    // the box loop below find the grid and parent widget of a log directly.
    QMap<int, QWidget *> owners;
    const QList<OutputLogs::Group> &groups = OutputLogs::groups();
    for (int g = 0; g < groups.size(); ++g) {
        const OutputLogs::Group &group = groups.at(g);
        if (group.page != page)
            continue;
        QWidget *owner = frame;
        auto *column = new QVBoxLayout;
        if (group.frame > 0) {
            auto *inner = new QFrame(frame);
            inner->setObjectName(group.frame == 1 ? QStringLiteral("frame") : QStringLiteral("frame_2"));
            inner->setLayout(column);
            row->addWidget(inner);
            // Boxes and combos take the inner frame as their parent, and comboOf searches only the
            // direct children of a box's parent. A pair must therefore share one owner.
            owner = inner;
        } else {
            row->addLayout(column);
        }
        auto *heading = new QLabel(tr(group.text), owner);
        heading->setObjectName(QLatin1String(group.labelName));
        column->addWidget(heading);
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(4);
        column->addLayout(grid);
        column->addStretch();
        grids.insert(g, grid);
        owners.insert(g, owner);
    }
    row->addStretch();

    // Boxes are made in box order; the grid places them in reading order.
    QList<QCheckBox *> boxes;
    QList<OutputLogs::Naming> namings;
    for (const OutputLogs::Log &log : OutputLogs::logs()) {
        if (log.page != page)
            continue;
        const OutputLogs::Group &group = groups.at(log.group);
        QWidget *owner = owners.value(log.group);
        auto *box = new QCheckBox(log.name, owner);
        // The "NO_" part is read again in preparePage, where it keeps the rate list out of this
        // combo.
        box->setObjectName((log.rateChoice ? QStringLiteral("checkBox_") : QStringLiteral("checkBox_NO_")) + log.name);
        auto *combo = new QComboBox(owner);
        combo->setObjectName(QStringLiteral("comboBox_") + log.name);
        combo->setToolTip(tr("周期(s)"));
        // These items come before the rates that preparePage appends. GPSION thus offers
        // "ONCHANGED" at index 0 and "1HZ" at index 1, while GGA begins with "1HZ".
        combo->addItems(log.formItems);
        combo->setMinimumWidth(96);
        QGridLayout *grid = grids.value(log.group);
        // Each log takes two grid columns. In a group of two columns, slot 5 gives row 2 and grid
        // column 2, with the combo in column 3.
        const int r = log.slot / group.columns;
        const int c = (log.slot % group.columns) * 2;
        grid->addWidget(box, r, c);
        grid->addWidget(combo, r, c + 1);
        boxes << box;
        namings << log.naming;
    }
    // The naming list is filled in step with the boxes, so one index serves both lists in
    // onSetCfg. Skipping a box in only one of them would give later logs the wrong prefix or form
    // letter.
    m_boxes << boxes;
    m_namings << namings;
    m_pageFrames << frame;
    return frame;
}

QList<QCheckBox *> cfgMsgwidgetH::pageBoxes(int page) const
{
    return page >= 1 && page <= kPages ? m_boxes.at(page - 1) : QList<QCheckBox *>();
}

QComboBox *cfgMsgwidgetH::comboOf(const QCheckBox *box) const
{
    QWidget *owner = box->parentWidget();
    return owner ? owner->findChild<QComboBox *>(QStringLiteral("comboBox_") + lastNamePart(box),
                                                 Qt::FindDirectChildrenOnly)
                 : nullptr;
}

void cfgMsgwidgetH::preparePage(int page)
{
    if (page < 1 || page > kPages)
        return;
    // On later visits the rates and connections are already in place, and repeating them would
    // double the items and run onSetCfg twice per change. The page is only unticked; the combos
    // keep their selection. setChecked emits no clicked, so this composes nothing.
    if (pageReady[page - 1]) {
        for (QCheckBox *box : qAsConst(m_boxes[page - 1]))
            box->setChecked(false);
        return;
    }
    pageReady[page - 1] = true;
    // The rate list joins the rate combos on the page's first visit, then its controls compose.
    QStringList rates;
    for (const Rate &rate : kRates)
        rates << tr(rate.item);
    for (QCheckBox *box : qAsConst(m_boxes[page - 1])) {
        QComboBox *combo = comboOf(box);
        // The test looks for "_NO" anywhere in the object name. A rated log whose own name began
        // with "NO" would match too and get no rates; none in the table does.
        if (!box->objectName().contains(QLatin1String("_NO")))
            combo->addItems(rates);
        // Connected after the items are added, because the first item put into an empty combo
        // moves its index from -1 to 0 and would run onSetCfg.
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &cfgMsgwidgetH::onSetCfg);
        connect(box, &QCheckBox::clicked, this, &cfgMsgwidgetH::onSetCfg);
    }
}

void cfgMsgwidgetH::switchPage(int page)
{
    showPage(page, true);
}

void cfgMsgwidgetH::showPage(int page, bool clearEditor)
{
    if (page < 1 || page > kPages)
        return;
    if (clearEditor)
        setEditorText(QString());
    // The order matters here: parseReply looks up boxes through curPage, and preparePage unticks
    // the page, so both must come before the saved entries are applied at the end.
    curPage = page;
    preparePage(page);
    m_downButton->setEnabled(page != kPages);
    m_upButton->setEnabled(page != 1);
    // Page 1 logs take a talker prefix and no form letter, so the ASCII and binary choice has no
    // effect there and is hidden.
    m_asciiRadio->setVisible(page != 1);
    m_binaryRadio->setVisible(page != 1);
    m_pageLabel->setText(QStringLiteral("%1/5").arg(page));
    for (int i = 0; i < m_pageFrames.size(); ++i)
        m_pageFrames.at(i)->setVisible(i == page - 1);
    for (const QString &entry : qAsConst(logList))
        parseReply(entry);
}

void cfgMsgwidgetH::prepareCmd()
{
    // Drops the previous read-back and unticks the page shown, so logs missing from the next list
    // do not stay ticked. Without the clear, a page switch would bring old entries back.
    logList.clear();
    preparePage(curPage);
}

QString cfgMsgwidgetH::portText() const
{
    return OutputPanel::portText(m_portCombo->currentIndex());
}

QString cfgMsgwidgetH::rateToPeriod(const QString &text)
{
    if (text == QLatin1String("ONCHANGED"))
        return QStringLiteral(" ONCHANGED");
    if (!text.contains(QLatin1String("HZ")))
        return QString();
    // Cuts off "HZ" and compares the whole number, so "10HZ" matches "10" and not "1", giving "
    // 0.1". The combo shows translated items while kRates holds the source texts, so a translation
    // has to keep the number and the trailing "HZ".
    const QString number = text.left(text.size() - 2);
    for (const Rate &rate : kRates) {
        const QString item = QString::fromLatin1(rate.item);
        if (number == item.left(item.size() - 2))
            return QLatin1Char(' ') + QLatin1String(rate.period);
    }
    return QString();
}

void cfgMsgwidgetH::onSetCfg()
{
    cfgLines.clear();
    QString text;
    const QString port = portText();
    // Only the page shown is composed; ticks on other pages add no lines.
    const QList<QCheckBox *> &boxes = m_boxes.at(curPage - 1);
    for (int i = 0; i < boxes.size(); ++i) {
        const QCheckBox *box = boxes.at(i);
        if (!box->isChecked())
            continue;
        QString prefix;
        QString letter;
        // GGA becomes "GPGGA", BESTNAV becomes "BESTNAVA" or "BESTNAVB" by the radio buttons, and
        // KSXT goes out unchanged.
        switch (m_namings.at(curPage - 1).at(i)) {
        case OutputLogs::Naming::Talker: prefix = QStringLiteral("GP"); break;
        case OutputLogs::Naming::Form:
            letter = m_binaryRadio->isChecked() ? QStringLiteral("B") : QStringLiteral("A");
            break;
        case OutputLogs::Naming::Plain: break;
        }
        const QComboBox *combo = comboOf(box);
        // The port text and the period bring their own leading separators, as none is added here.
        // BESTNAV in ASCII at "5HZ" gives "BESTNAVA", the port text and " 0.2"; with "ONCE" the
        // line ends after the port.
        const QString line = prefix + box->text() + letter + port + rateToPeriod(combo ? combo->currentText() : QString())
            + QStringLiteral("\r\n");
        cfgLines << line;
        text += line;
    }
    writeCommand(text);
}

QString cfgMsgwidgetH::stripLogSuffix(QString name) const
{
    // Drops two characters whatever they are, so "GPGGA" and "GNGGA" both lead to the GGA box.
    if (curPage == 1)
        return name.mid(2);
    if (name == QLatin1String("NRVLOGLIST") || name == QLatin1String("KSXT"))
        return name;
    // The length limit keeps a bare three-letter name whole, while "AGCA" still becomes "AGC".
    if (name.size() >= 4 && (name.endsWith(QLatin1Char('A')) || name.endsWith(QLatin1Char('B'))))
        name.chop(1);
    return name;
}

bool cfgMsgwidgetH::parseReply(QString line)
{
    line.remove(kEntryMark);
    // An entry splits into port, name, trigger and period, at indexes 0 to 3. Empty parts are
    // kept, so a doubled space would shift the fields after it.
    const QStringList fields = line.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (fields.size() < 3)
        return false;
    const QString name = stripLogSuffix(fields.at(1));
    qDebug() << "loglist entry" << name;
    QCheckBox *box = nullptr;
    for (QCheckBox *candidate : qAsConst(m_boxes[curPage - 1])) {
        // Case is ignored because the box text "Version" is in mixed case, and a listed "VERSIONA"
        // has to find it.
        if (candidate->text().compare(name, Qt::CaseInsensitive) == 0) {
            box = candidate;
            break;
        }
    }
    if (!box)
        return true;   // a log of another page: applied when that page is shown
    // Ticked before the combo is set, because a changed index runs onSetCfg, which should already
    // see this log as chosen.
    box->setChecked(true);
    QComboBox *combo = comboOf(box);
    if (!combo)
        return true;
    // Index 0 stands when the period is missing or not in kRates, and qMax also brings it back
    // when the combo lacks that rate, as with HPR2, whose one item is "ONCHANGED".
    int index = 0;
    const QString period = fields.value(3);
    for (const Rate &rate : kRates) {
        if (period == QLatin1String(rate.period)) {
            index = qMax(0, combo->findText(tr(rate.item)));
            break;
        }
    }
    combo->setCurrentIndex(index);
    return true;
}

void cfgMsgwidgetH::onUpdateBuffer(QByteArray data)
{
    if (!acceptBytes(data))
        return;
    // The kind of request under way decides how the bytes are read: as a log list while a poll is
    // pending, otherwise as echoes.
    if (pollPending)
        matchLogList();
    else
        checkEchoLines();   // one accepted echo per command line sent
}

void cfgMsgwidgetH::matchLogList()
{
    const int start = replyBuffer.indexOf(kListHeader.toUtf8());
    if (start < 0)
        return;
    replyBuffer.remove(0, start);
    QStringList lines = CfgReply::splitLines(replyBuffer);
    lines.removeLast();   // not a whole line yet
    // The header and the count line first, then the count's entries, each a whole line.
    if (lines.size() < 2)
        return;
    QString countText = lines.at(1);
    countText.remove(kEntryMark);
    bool ok = false;
    const int count = countText.trimmed().toInt(&ok);
    // A count that is no number, or is negative, ends the request as failed at once instead of
    // waiting for more bytes. A count of 0 is valid and finishes below with an empty list.
    if (!ok || count < 0) {
        finishRequest(true, false, QString());
        return;
    }
    QStringList entries;
    for (int i = 2; i < lines.size() && entries.size() < count; ++i) {
        // Other output of the receiver between entries is no entry.
        if (lines.at(i).contains(kEntryMark))
            entries << lines.at(i);
    }
    // Nothing has been applied yet, and the buffer still holds the reply, so the next bytes start
    // the parse again from the header.
    if (entries.size() < count)
        return;
    for (const QString &entry : qAsConst(entries)) {
        if (!parseReply(entry)) {
            finishRequest(true, false, QString());
            return;
        }
        // Entries for logs of other pages are kept as well, since parseReply accepts them without
        // ticking; showPage applies them later.
        logList << entry;
    }
    finishRequest(true, true, QString());
}
