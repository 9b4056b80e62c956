#pragma once
// The four-column parameter table shared by the table pages: label, value, unit, description.

#include "tabledescriptors.h"

#include <QVector>

class QLayout;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace paramtable {

// Applies the four header texts (translated in `context`) and, with bold set, a bold header font.
void setHeaders(QTableWidget *table, const char *context, bool bold);
// Puts label, unit and description items into columns 0, 2 and 3 of every row (translated in `context`).
void setRowTexts(QTableWidget *table, const char *context, const RowText *rows, int rowCount);
// Creates one empty value item per row in column 1 and returns them.
QVector<QTableWidgetItem *> createValueItems(QTableWidget *table, int rowCount, int alignment);
// Read-only, last section stretching.
void makeReadOnly(QTableWidget *table);
// Puts an empty item with the given alignment into every cell.
void fillEmptyItems(QTableWidget *table, int alignment);
// Empties the texts of rows [0, rows) (clamped to the table).
void blankRows(QTableWidget *table, int rows);
// Sets the texts of one row from column 0 on; cells beyond the list keep their text.
void setRowTexts(QTableWidget *table, int row, const QStringList &cells);
// Sets margins given as left, top, right, bottom; -1 keeps the style's default.
void applyMargins(QLayout *layout, const int margins[4]);

} // namespace paramtable
