/*
 * Shows one decoded message at a time, with the decoding done by a library shared by the whole
 * process. parseData, which may run on a worker thread, feeds bytes to the library under one lock,
 * turns the selected message's records into text and sends them on by signal. The slots
 * showDecodeData and showDecodeMsgList then fill the table and report which messages are arriving.
 * Until selectMessage sets a nonzero id, bytes are still fed but no record is fetched.
 * selectMessage also prepares the table, from a file of rows or a file of column headers.
 */
#include "basicwidget.h"

#include "decodedforms.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QSpacerItem>
#include <QTableWidget>
#include <QTreeWidgetItem>

#include <cstring>
#include <new>

namespace {

// The library is one per process: its calls, the areas it fills and the refresh time are shared
// by every page and serialised by one lock.
struct LibraryAreas
{
    QMutex mutex;
    NV_GNSS_MSGID_T ids[OSTREVAN_MAX_IDS] = {};
    char text[OSTREVAN_TEXT_SIZE] = {};
    quint32 lastFetch = 0;
    bool fetchedOnce = false; // lastFetch is set
    BasicWidget::Clock clock;
};

LibraryAreas &areas()
{
    static LibraryAreas instance;
    return instance;
}

constexpr quint32 kRefreshSeconds = 3; // the list is fetched when more than this has passed

const char *const kHeaders[] = {QT_TRANSLATE_NOOP("BasicWidget", "参数"), QT_TRANSLATE_NOOP("BasicWidget", "值"),
                                QT_TRANSLATE_NOOP("BasicWidget", "单位"), QT_TRANSLATE_NOOP("BasicWidget", "描述")};

} // namespace

void BasicWidget::setClock(Clock clock)
{
    LibraryAreas &a = areas();
    QMutexLocker lock(&a.mutex);
    a.clock = std::move(clock);
    // Forgetting the last fetch stops the next parseData from comparing a time of the new clock
    // with one of the old.
    a.fetchedOnce = false;
}

quint32 BasicWidget::currentSeconds()
{
    // Called with the library lock held.
    const Clock &clock = areas().clock;
    if (clock)
        return clock();
    return quint32(QDateTime::currentSecsSinceEpoch());
}

BasicWidget::BasicWidget(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : MsgBaseWidget(parent, introStr, treeParent)
{
    // Zeroed first because the destructor frees m_record.data, which must be null if no record was
    // ever fetched.
    std::memset(&m_record, 0, sizeof m_record);
    buildForm();
    m_frame->hide();
    // Needed to queue sendDecodeMsgList from a worker thread to the GUI thread; without the
    // registration Qt drops the call with a warning.
    qRegisterMetaType<QVector<NV_GNSS_MSGID_T>>("QVector<NV_GNSS_MSGID_T>");

    if (treeParent) {
        for (const QString &name : decodedforms::nmeaNames()) {
            auto *item = new QTreeWidgetItem(treeParent, QStringList(name));
            item->setForeground(0, Qt::gray);
        }
    }
    connect(this, &BasicWidget::sendDecodeData, this, &BasicWidget::showDecodeData);
    connect(this, &BasicWidget::sendDecodeMsgList, this, &BasicWidget::showDecodeMsgList);
    // Connected after buildForm, whose addItems would otherwise fire clearValues before m_table is
    // created.
    connect(m_system, &QComboBox::currentTextChanged, this, [this] { clearValues(); });
}

BasicWidget::~BasicWidget()
{
    QMutexLocker lock(&areas().mutex);
    ::operator delete(m_record.data); // the library allocates payloads with the global new
    m_record.data = nullptr;
}

void BasicWidget::buildForm()
{
    setObjectName(QStringLiteral("BasicWidget"));
    resize(614, 593);
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    auto *inner = new QGridLayout(m_frame);
    inner->setObjectName(QStringLiteral("gridLayout"));
    inner->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    m_systemLabel = new QLabel(m_frame);
    m_systemLabel->setObjectName(QStringLiteral("label"));
    inner->addWidget(m_systemLabel, 0, 1);
    m_system = new QComboBox(m_frame);
    m_system->setObjectName(QStringLiteral("comboBox_system"));
    m_system->addItems({QStringLiteral("GPS"), QStringLiteral("GLO"), QStringLiteral("GAL"), QStringLiteral("BDS"),
                        QStringLiteral("QZSS"), QStringLiteral("NAVIC")});
    inner->addWidget(m_system, 0, 2);
    inner->addItem(new QSpacerItem(213, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    outer->addWidget(m_frame, 0, 0);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setFrameShape(QFrame::StyledPanel);
    m_table->setFrameShadow(QFrame::Plain);
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Values are read whole: every column fits its contents, the last one takes the rest.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setVisible(false);
    m_table->setRowCount(0);
    setDefaultHeader();
    outer->addWidget(m_table, 1, 0);

    applyTexts();
}

void BasicWidget::onRetranslateUI() {}

void BasicWidget::applyTexts()
{
    setWindowTitle(QCoreApplication::translate("BasicWidget", "Form"));
    m_systemLabel->setText(QCoreApplication::translate("BasicWidget", "系统："));
}

// Needed again after a clear() of the table, which deletes the header items too. The texts are
// translated anew on each call.
void BasicWidget::setDefaultHeader()
{
    m_table->setColumnCount(4);
    for (int c = 0; c < 4; ++c) {
        auto *header = new QTableWidgetItem(QCoreApplication::translate("BasicWidget", kHeaders[c]));
        QFont font = header->font();
        font.setBold(true);
        header->setFont(font);
        m_table->setHorizontalHeaderItem(c, header);
    }
}

void BasicWidget::setFileLanguage(bool chinese)
{
    m_suffix = chinese ? QStringLiteral("_CH.txt") : QStringLiteral("_EN.txt");
}

void BasicWidget::addItems(const QStringList &names, QTreeWidgetItem *group)
{
    if (!group)
        return;
    for (const QString &name : names) {
        auto *item = new QTreeWidgetItem(group, QStringList(name));
        item->setForeground(0, Qt::gray);
    }
}

// The flag goes with the names: messageId looks a label up with m_reduced, so the items and the
// flag have to be set together.
void BasicWidget::addFullItems(QTreeWidgetItem *group)
{
    m_reduced = false;
    addItems(decodedforms::fullNames(), group);
}

void BasicWidget::addReducedItems(QTreeWidgetItem *group)
{
    m_reduced = true;
    addItems(decodedforms::reducedNames(), group);
}

NV_GNSS_MSGID_T BasicWidget::messageId(QString name) const
{
    return decodedforms::messageId(name, m_reduced);
}

// The signals go out with the lock held. When caller and page share a thread the slots run at once
// inside it, so nothing they trigger may take the library lock. The result is true when a message
// is selected and the library counts at least one, even if no record could be fetched.
bool BasicWidget::parseData(QByteArray data)
{
    LibraryAreas &a = areas();
    QMutexLocker lock(&a.mutex);
    const int count = GNSSPutData(data.constData(), data.size());

    const quint32 now = currentSeconds();
    if (!a.fetchedOnce) {
        a.fetchedOnce = true;
        a.lastFetch = now;
    } else if (quint32(now - a.lastFetch) > kRefreshSeconds) {
        // With lastFetch at 100, a call at 103 gives 3 and waits, while one at 104 gives 4 and
        // fetches. The difference is unsigned, so a clock set back to 99 gives 4294967295 and also
        // fetches at once.
        a.lastFetch = now;
        // The library's count is clamped to the array before it serves as a range. The vector is a
        // copy, so the next fetch may overwrite ids.
        const int n = qBound(0, GNSSGetMsgs(a.ids), int(OSTREVAN_MAX_IDS));
        emit sendDecodeMsgList(n, QVector<NV_GNSS_MSGID_T>(a.ids, a.ids + n));
    }

    if (m_selectedId == 0 || count <= 0)
        return false;
    for (int i = 0; i < count; ++i) {
        if (GNSSGetMsg(&m_record, m_selectedId) != 0)
            continue;
        // Emptied for each record, so one that yields no text cannot repeat the text before it.
        a.text[0] = '\0';
        structDataToStr(&m_record, a.text, 0);
        // Read no further than the area, whatever the library wrote.
        const int length = int(qstrnlen(a.text, sizeof a.text));
        emit sendDecodeData(QString::fromUtf8(a.text, length));
    }
    return true;
}

bool BasicWidget::selectMessage(QString name)
{
    {
        // Keeps the id and the library's output selection in step for a parseData running on a
        // worker; the widget work below needs no lock.
        QMutexLocker lock(&areas().mutex);
        m_selectedId = messageId(name);
        GNSSSetOutMsgID(m_selectedId);
    }
    m_currentName = name;

    if (name == QLatin1String("GSA") || name == QLatin1String("Ionosphere Information")) {
        // Refilling from empty selects GPS again and, through currentTextChanged, clears the old
        // values. GSA ends up with six systems, the ionosphere message with two.
        m_system->clear();
        m_system->addItems({QStringLiteral("GPS"), QStringLiteral("BDS")});
        if (name == QLatin1String("GSA"))
            m_system->addItems({QStringLiteral("GLO"), QStringLiteral("GAL"), QStringLiteral("QZSS"),
                                QStringLiteral("NAVIC")});
        m_frame->show();
    } else {
        m_frame->hide();
    }

    // A layout with headerFile set fixes only the columns here and leaves the rows to later
    // updates; the other messages get their rows from a file at once.
    const decodedforms::TableLayout layout = decodedforms::layoutFor(name);
    if (!layout.headerFile)
        return loadRowFile(name);
    m_table->clear();
    m_table->setColumnCount(layout.columns);
    loadHeaderLabels(name);
    return true;
}

QString BasicWidget::filePath(const QString &name) const
{
    // The working directory is read at each call, and a new language suffix counts from the next
    // file load on.
    return decodedforms::messageFilePath(QDir::currentPath(), name, m_suffix);
}

bool BasicWidget::loadRowFile(const QString &name)
{
    const QString path = filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Leaving the old rows would show this message's values under another message's labels.
        qWarning().noquote() << "BasicWidget: message file missing:" << path;
        m_table->clear();
        m_table->setRowCount(0);
        setDefaultHeader();
        return false;
    }
    const QStringList lines = decodedforms::fileLines(file.readAll());
    file.close();
    return fillRows(lines);
}

bool BasicWidget::fillRows(const QStringList &lines)
{
    m_table->clear();
    // Brings back the four standard columns, since the message shown before may have used another
    // layout. Column 1 gets no items here; showDecodeData fills it.
    setDefaultHeader();
    const decodedforms::RowFile rows = decodedforms::parseRowFile(lines);
    m_table->setRowCount(rows.rowCount);
    for (int i = 0; i < rows.rows.size(); ++i) {
        qDebug().noquote() << lines.at(i);
        const decodedforms::RowText &row = rows.rows.at(i);
        m_table->setItem(i, 0, new QTableWidgetItem(row.name));
        m_table->setItem(i, 2, new QTableWidgetItem(row.unit));
        m_table->setItem(i, 3, new QTableWidgetItem(row.description));
    }
    return rows.wellFormed;
}

void BasicWidget::loadHeaderLabels(const QString &name)
{
    const QString path = filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning().noquote() << "BasicWidget: message file missing:" << path;
        return; // the cleared headers show column numbers
    }
    const QByteArray first = file.readLine();
    file.close();
    QStringList labels = decodedforms::headerLabels(decodedforms::fileLines(first));
    // With four columns and six labels the last two labels go; with fewer labels than columns, the
    // remaining columns show their numbers.
    while (labels.size() > m_table->columnCount())
        labels.removeLast();
    m_table->setHorizontalHeaderLabels(labels);
}

QTableWidgetItem *BasicWidget::valueItem(int row, int column)
{
    QTableWidgetItem *item = m_table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        m_table->setItem(row, column, item);
    }
    return item;
}

void BasicWidget::showDecodeData(QString text)
{
    // A hidden page drops the text, so once shown it keeps its old contents until the next message
    // arrives.
    if (!isVisible())
        return;
    decodedforms::FormContext context;
    context.currentName = m_currentName;
    context.system = m_system->currentText();
    context.rowCount = m_table->rowCount();
    context.columnCount = m_table->columnCount();
    const decodedforms::TableUpdate update = decodedforms::showText(m_selectedId, text, context);
    // Rows come first, as a cell can be placed only in a row that exists. A negative count leaves
    // the table's size alone.
    if (update.rowCount >= 0)
        m_table->setRowCount(update.rowCount);
    for (const decodedforms::CellWrite &cell : update.cells)
        valueItem(cell.row, cell.column)->setText(cell.text);
}

void BasicWidget::showDecodeMsgList(int count, QVector<NV_GNSS_MSGID_T> ids)
{
    ids.resize(qBound(0, count, ids.size()));
    const QStringList names = decodedforms::namesOfIds(ids);
    // An empty list is not passed on, so the tree keeps its last colours instead of turning all
    // gray.
    if (!names.isEmpty())
        emit sendCurMsgNameList(names);
}

void BasicWidget::clearValues()
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // A value cell has no item until valueItem creates it on the first write, hence the null
        // check.
        if (QTableWidgetItem *item = m_table->item(row, 1))
            item->setText(QString());
    }
}
