#include "gsvtable.h"

#include "../family/paramtable.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QStyle>
#include <QTableWidget>

GSVTable::GSVTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : MsgBaseWidget(parent, introStr, treeParent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("GSVTable"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("label"));
    m_note->setFixedHeight(80);
    m_note->setMaximumWidth(320);
    // The user interface's own font: a serif face reads as a foreign note beside the page's texts.
    QFont noteFont = m_note->font();
    noteFont.setPointSize(8);
    m_note->setFont(noteFont);
    m_note->setWordWrap(true);
    m_note->setMargin(0);
    row->addWidget(m_note);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("label_2"));
    m_caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_caption);
    m_count = new QLineEdit(this);
    m_count->setObjectName(QStringLiteral("SatSumEdit"));
    m_count->setFixedSize(120, 40);
    m_count->setAlignment(Qt::AlignCenter);
    m_count->setReadOnly(true);
    row->addWidget(m_count);
    row->addItem(new QSpacerItem(18, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->setStretch(0, 1);
    row->setStretch(4, 2);
    grid->addLayout(row, 0, 0);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setColumnCount(5);
    m_table->verticalHeader()->setVisible(false);
    grid->addWidget(m_table, 1, 0);
    onRetranslateUI();
    m_table->setRowCount(56);
    paramtable::fillEmptyItems(m_table, Qt::AlignHCenter | Qt::AlignVCenter);
    for (int r = 0; r < m_table->rowCount(); ++r)
        m_table->setRowHeight(r, 20);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    paramtable::makeReadOnly(m_table);
}

void GSVTable::onRetranslateUI()
{
    static const char *const kHeaders[] = {QT_TRANSLATE_NOOP("GSVTable", "卫星系统"), QT_TRANSLATE_NOOP("GSVTable", "卫星号"),
                                           QT_TRANSLATE_NOOP("GSVTable", "高度角[deg]"),
                                           QT_TRANSLATE_NOOP("GSVTable", "方位角[deg]"), "C/N0[dBHz]"};
    setWindowTitle(QStringLiteral("Form"));
    m_note->setText(QCoreApplication::translate(
        "GSVTable",
        "<html><head/><body><p>每次传送最多为4颗卫星，传送的语句总数和传送的语句号在前两个字段中显示</p></body></html>"));
    m_caption->setText(QCoreApplication::translate("GSVTable", "<html><head/><body><p>可视卫星总数：</p></body></html>"));
    fitNote();
    QHeaderView *headerView = m_table->horizontalHeader();
    for (int c = 0; c < 5; ++c) {
        auto *header = new QTableWidgetItem(QCoreApplication::translate("GSVTable", kHeaders[c]));
        QFont font = header->font();
        font.setBold(true);
        header->setFont(font);
        m_table->setHorizontalHeaderItem(c, header);
    }
    // The headers are drawn bold in the table's style sheet font: the header measures its sections
    // in that face, and a column narrower than its header text widens (a longer language's header
    // would lose both ends); the stretched last one keeps at least its header's width.
    m_table->ensurePolished();
    QFont measured = m_table->font();
    measured.setBold(true);
    headerView->setFont(measured);
    const QFontMetrics metrics(measured);
    // The text between the header's margins and the sections' 1 px borders.
    const int margins = 2 * headerView->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, headerView) + 2;
    const auto needed = [&](int c) {
        return qMax(headerView->sectionSizeHint(c),
                    metrics.horizontalAdvance(m_table->horizontalHeaderItem(c)->text()) + margins);
    };
    for (int c = 0; c < 4; ++c)
        m_table->setColumnWidth(c, qMax(m_table->columnWidth(c), needed(c)));
    headerView->setMinimumSectionSize(qMax(headerView->minimumSectionSize(), needed(4)));
}

void GSVTable::fitNote()
{
    // A word-wrapped label is laid out at its size hint's width; a longer language's note needs more
    // of its room to keep within its fixed height.
    const int most = m_note->maximumWidth();
    int width = qMin(m_note->sizeHint().width(), most);
    while (width < most && m_note->heightForWidth(width) > m_note->height())
        width = qMin(width + 10, most);
    m_note->setMinimumWidth(width);
}

bool GSVTable::parseLine(QString line)
{
    const lineparse::Outcome outcome = m_store.feed(line, isVisible());
    if (outcome == lineparse::Outcome::Taken)
        clearTimeOut();
    return outcome != lineparse::Outcome::Rejected;
}

void GSVTable::clearTimeOut()
{
    // Only what changed is touched: a receiver repeats most of a table every second, and every
    // changed cell costs a repaint.
    const QVector<GsvStore::Row> rows = m_store.rows();
    if (m_table->rowCount() != rows.size())
        m_table->setRowCount(rows.size());
    const QString total = QString::number(rows.size());
    if (m_count->text() != total)
        m_count->setText(total);
    for (int r = 0; r < rows.size(); ++r) {
        const GsvStore::Row &row = rows.at(r);
        showCell(r, 0, row.system);
        showCell(r, 1, QString::number(row.prn));
        showCell(r, 2, row.elevation);
        showCell(r, 3, row.azimuth);
        showCell(r, 4, QString::number(row.cn0));
    }
}

void GSVTable::showCell(int row, int column, const QString &text)
{
    QTableWidgetItem *item = m_table->item(row, column);
    // The centred empty items of construction give way to items of the default alignment.
    if (!item || item->data(Qt::TextAlignmentRole).isValid())
        m_table->setItem(row, column, new QTableWidgetItem(text));
    else if (item->text() != text)
        item->setText(text);
}
