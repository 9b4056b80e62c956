#pragma once
// The five-column statistics table of the RTCM monitor: set-up, refresh and its centring delegate.

#include "rtcmmsgstat.h"

#include <QStyledItemDelegate>

class QTableWidget;

class CenterAlignDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

namespace RtcmStatTable {

// Headers, widths (kept proportional to the header width), fonts, selection and delegate.
void initStatTable(QTableWidget *table);
// The five headers in the current language (the monitor's translation comes after the table).
void translateHeaders(QTableWidget *table);
// Rewrites the rows from the records: type, satellites, count, last size, average length.
void refreshStatTable(QTableWidget *table, const QVector<RtcmMsgStat> &records);

} // namespace RtcmStatTable
