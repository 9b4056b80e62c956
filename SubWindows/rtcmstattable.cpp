/*
 * Prepares the monitor's statistics table and fills it from the per-type records. The initial
 * column widths are kept as a property on the table itself; scaleColumns reads them at set-up and
 * again whenever the event filter sees the header resized. A refresh rebuilds all rows rather than
 * updating cells.
 */
#include "rtcmstattable.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>

void CenterAlignDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base class fills in the model's alignment, so ours must be set after it.
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
}

namespace RtcmStatTable {

namespace {
const char kInitialWidths[] = "initialWidths";

void scaleColumns(QTableWidget *table)
{
    const QVariantList widths = table->property(kInitialWidths).toList();
    int total = 0;
    for (const QVariant &w : widths)
        total += w.toInt();
    // A table without the property yields an empty list and total 0; returning here avoids the
    // division by zero.
    if (total <= 0)
        return;
    // Example: the widths add up to 800, so a 1200 pixel header gives scale 1.5 and turns 220 into
    // 330 and 120 into 180.
    const float scale = float(table->horizontalHeader()->width()) / float(total);
    for (int i = 0; i < widths.size() && i < table->columnCount(); ++i)
        table->setColumnWidth(i, int(float(widths.at(i).toInt()) * scale));
}
// Keeps the columns proportional to the initial widths whenever the header is resized.
class HeaderResizeFilter : public QObject
{
public:
    HeaderResizeFilter(QTableWidget *table, QObject *parent) : QObject(parent), m_table(table) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            scaleColumns(m_table);
        return QObject::eventFilter(watched, event);
    }

private:
    QTableWidget *m_table;
};
} // namespace

void translateHeaders(QTableWidget *table)
{
    const QStringList headers = {
        QCoreApplication::translate("RTCMmonitorView", "Packet Type Received"),
        QCoreApplication::translate("RTCMmonitorView", "Num. of Sats"),
        QCoreApplication::translate("RTCMmonitorView", "Count"),
        QCoreApplication::translate("RTCMmonitorView", "Last Size"),
        QCoreApplication::translate("RTCMmonitorView", "Avg Length"),
    };
    // The columns must exist first: labels beyond the column count are ignored.
    table->setColumnCount(headers.size());
    table->setHorizontalHeaderLabels(headers);
}

void initStatTable(QTableWidget *table)
{
    translateHeaders(table);
    table->setProperty(kInitialWidths, QVariantList{220, 220, 120, 120, 120});

    QHeaderView *header = table->horizontalHeader();
    header->setFixedHeight(60);
    header->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    header->setHighlightSections(false);
    header->setStyleSheet(QStringLiteral(
        "QHeaderView::section{background-color:#F2F2F2;color:#666666;padding:5px;border:none;"
        "border-right:1px solid #D0D0D0;font-weight:bold;font-size:14px;}"));
    header->setStretchLastSection(true);
    // The header is the filter's parent and deletes it.
    header->installEventFilter(new HeaderResizeFilter(table, header));
    scaleColumns(table);

    table->verticalHeader()->setVisible(false);
    table->setFont(QFont(QStringLiteral("Arial"), 12));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not own its delegate, so the table is made its parent.
    table->setItemDelegate(new CenterAlignDelegate(table));
}

void refreshStatTable(QTableWidget *table, const QVector<RtcmMsgStat> &records)
{
    table->clearContents();
    table->setRowCount(records.size());
    for (int row = 0; row < records.size(); ++row) {
        const RtcmMsgStat &r = records.at(row);
        // Same order as the headers in translateHeaders; change both together. Values are printed
        // as unsigned, so counts past 2^31 still read correctly.
        const qint32 values[] = {r.type, r.numSats, r.count, r.lastSize, r.avgLength};
        for (int column = 0; column < 5; ++column)
            table->setItem(row, column, new QTableWidgetItem(QString::number(quint32(values[column]))));
    }
}

} // namespace RtcmStatTable
