/*
 * Shows one RTK data log in two stacked tables: fixed parameters above and one row per satellite
 * below. The constructor builds both tables and keeps the value items of the upper one. A parsed
 * line then sets those items' texts directly, blanks satellite rows no longer in use and writes
 * the current ones.
 */
#include "rtkdattable.h"

#include "../family/lineparsers.h"
#include "../family/paramtable.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QTableWidget>

namespace {
constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr int kFixedRows = 30;
// Serves as the lower table's row count, the limit given to the parser and the bound when
// blanking, so the three stay equal.
constexpr int kSatRows = 40;
} // namespace

RtkdatTable::RtkdatTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : MsgBaseWidget(parent, introStr, treeParent)
{
    setObjectName(QStringLiteral("RtkdatTable"));
    resize(607, 458);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(15);
    layout->setContentsMargins(6, 6, 3, 3);
    m_table1 = new QTableWidget(this);
    m_table1->setObjectName(QStringLiteral("tableWidget_1"));
    m_table1->setColumnCount(4);
    m_table1->setRowCount(kFixedRows);
    m_table1->verticalHeader()->setVisible(false);
    layout->addWidget(m_table1);
    m_table2 = new QTableWidget(this);
    m_table2->setObjectName(QStringLiteral("tableWidget_2"));
    m_table2->setColumnCount(3);
    m_table2->setRowCount(kSatRows);
    m_table2->verticalHeader()->setVisible(false);
    m_table2->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_table2);

    onRetranslateUI();
    // Follows onRetranslateUI so that the widths are measured with the texts in place. Column 1 is
    // then given a fixed width, as its value items are created only afterwards.
    m_table1->resizeColumnsToContents();
    m_table1->setColumnWidth(1, 110);
    m_values = paramtable::createValueItems(m_table1, kFixedRows, kCentre);
    paramtable::fillEmptyItems(m_table2, kCentre);
    paramtable::makeReadOnly(m_table1);
    paramtable::makeReadOnly(m_table2);
}

void RtkdatTable::onRetranslateUI()
{
    setWindowTitle(QStringLiteral("Form"));
    paramtable::setHeaders(m_table1, "RtkdatTable", false);
    paramtable::setRowTexts(m_table1, "RtkdatTable", tabletexts::kRtkdatTableRows, tabletexts::kRtkdatTableRowCount);
    m_table2->setHorizontalHeaderLabels({QStringLiteral("PRN"), QStringLiteral("Amb"), QStringLiteral("res")});
}

bool RtkdatTable::parseLine(QString line)
{
    const lineparse::RtkdataResult result = lineparse::parseRtkdata(kSatRows, line, isVisible());
    // A line taken while hidden returns true without touching either table or m_lastSatCount.
    if (result.outcome != lineparse::Outcome::Taken)
        return result.outcome == lineparse::Outcome::TakenHidden;
    // Stops at the shorter list, so surplus fields are dropped and missing ones leave the old text
    // standing.
    for (int i = 0; i < result.fixed.size() && i < m_values.size(); ++i)
        m_values[i]->setText(result.fixed.at(i));
    // Blank the satellites the previous line had and this one lacks.
    for (int r = result.satCount; r < m_lastSatCount && r < kSatRows; ++r)
        paramtable::setRowTexts(m_table2, r, {QString(), QString(), QString()});
    // Updated only after the blanking loop has used the old value: going from 12 satellites to 9
    // blanks rows 9, 10 and 11, then stores 9.
    m_lastSatCount = result.satCount;
    for (int r = 0; r < result.sats.size(); ++r)
        paramtable::setRowTexts(m_table2, r, result.sats.at(r));
    return true;
}
