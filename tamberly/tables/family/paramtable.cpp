/*
 * Builds and refills the cells of a QTableWidget for the table pages. Fixed pages set headers, row
 * texts and value items; pages with varying rows fill cells with empty items, then blank and
 * rewrite them. The table owns every item, and the text setters reuse existing items, so they can
 * be called again after a language change.
 */
#include "paramtable.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLayout>
#include <QTableWidget>

namespace paramtable {

void setHeaders(QTableWidget *table, const char *context, bool bold)
{
    static const char *const kHeaders[] = {QT_TRANSLATE_NOOP("ParamTable", "参数"), QT_TRANSLATE_NOOP("ParamTable", "值"),
                                           QT_TRANSLATE_NOOP("ParamTable", "单位"), QT_TRANSLATE_NOOP("ParamTable", "描述")};
    if (table->columnCount() < 4)
        table->setColumnCount(4);
    for (int c = 0; c < 4; ++c) {
        QTableWidgetItem *header = table->horizontalHeaderItem(c);
        // Only a missing header item is created; on later calls the existing one just gets its new
        // text.
        if (!header) {
            header = new QTableWidgetItem;
            table->setHorizontalHeaderItem(c, header);
        }
        header->setText(QCoreApplication::translate(context, kHeaders[c]));
        if (bold) {
            QFont font = header->font();
            font.setBold(true);
            header->setFont(font);
        }
    }
}

static void setCellText(QTableWidget *table, int row, int column, const QString &text)
{
    QTableWidgetItem *item = table->item(row, column);
    if (!item) {
        // An empty text creates no item for an empty cell, but it does clear an item that is
        // already there.
        if (text.isEmpty())
            return;
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    item->setText(text);
}

void setRowTexts(QTableWidget *table, const char *context, const RowText *rows, int rowCount)
{
    const auto tr = [context](const char *text) {
        return *text ? QCoreApplication::translate(context, text) : QString();
    };
    // Column 1 is left alone, so the values survive a retranslation.
    for (int r = 0; r < rowCount && r < table->rowCount(); ++r) {
        setCellText(table, r, 0, tr(rows[r].label));
        setCellText(table, r, 2, tr(rows[r].unit));
        setCellText(table, r, 3, tr(rows[r].desc));
    }
}

QVector<QTableWidgetItem *> createValueItems(QTableWidget *table, int rowCount, int alignment)
{
    QVector<QTableWidgetItem *> items;
    items.reserve(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        auto *item = new QTableWidgetItem;
        item->setTextAlignment(alignment);
        // The table must already have these rows and columns. It owns the items, so the returned
        // pointers last only until a cell's item is replaced or the table goes away.
        table->setItem(r, 1, item);
        items << item;
    }
    return items;
}

void makeReadOnly(QTableWidget *table)
{
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
}

void fillEmptyItems(QTableWidget *table, int alignment)
{
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(alignment);
            // setItem deletes the item it replaces, so pointers from createValueItems are invalid
            // after this.
            table->setItem(r, c, item);
        }
    }
}

void blankRows(QTableWidget *table, int rows)
{
    const int last = qMin(rows, table->rowCount());
    for (int r = 0; r < last; ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            // Items are kept and only their text is emptied, which preserves their alignment.
            if (QTableWidgetItem *item = table->item(r, c))
                item->setText(QString());
        }
    }
}

void setRowTexts(QTableWidget *table, int row, const QStringList &cells)
{
    if (row < 0 || row >= table->rowCount())
        return;
    for (int c = 0; c < cells.size() && c < table->columnCount(); ++c)
        setCellText(table, row, c, cells.at(c));
}

void applyMargins(QLayout *layout, const int margins[4])
{
    QMargins m = layout->contentsMargins();
    // Zero is a real margin; only negative values keep the current one.
    if (margins[0] >= 0) m.setLeft(margins[0]);
    if (margins[1] >= 0) m.setTop(margins[1]);
    if (margins[2] >= 0) m.setRight(margins[2]);
    if (margins[3] >= 0) m.setBottom(margins[3]);
    layout->setContentsMargins(m);
}

} // namespace paramtable
