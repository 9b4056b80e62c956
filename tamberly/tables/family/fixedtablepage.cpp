/*
 * Builds a four-column parameter page from a descriptor and fills its value column from text
 * lines. The constructor looks the descriptor up by class name and intro string, then takes size,
 * layout, rows and widths from it. Later parseLine applies the descriptor's rule to a line and
 * hands the accepted values to showValues, which writes them into the items made at construction.
 */
#include "fixedtablepage.h"

#include "paramtable.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QTableWidget>

FixedTablePage::FixedTablePage(const char *className, QWidget *parent, const QString &introStr,
                               QTreeWidgetItem *treeParent)
    : MsgBaseWidget(parent, introStr, treeParent)
    , m_desc(findFixedTable(className, introStr))
{
    // The class name and intro string must lead to a descriptor, as the rest of the class uses
    // m_desc without another check.
    Q_ASSERT(m_desc);
    if (objectName().isEmpty())
        setObjectName(QLatin1String(className));
    resize(m_desc->width, m_desc->height);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setColumnCount(4);
    m_table->setRowCount(*m_desc->rowCount);
    m_table->verticalHeader()->setVisible(m_desc->verticalHeader);

    QLayout *layout = nullptr;
    switch (m_desc->layout) {
    case FixedTableDesc::Layout::Grid:
        layout = new QGridLayout(this);
        layout->setObjectName(QStringLiteral("gridLayout"));
        break;
    case FixedTableDesc::Layout::VBox:
        layout = new QVBoxLayout(this);
        layout->setObjectName(QStringLiteral("verticalLayout"));
        break;
    case FixedTableDesc::Layout::HBox:
        layout = new QHBoxLayout(this);
        layout->setObjectName(QStringLiteral("horizontalLayout"));
        break;
    }
    paramtable::applyMargins(layout, m_desc->margins);
    layout->addWidget(m_table);

    // The texts must be in place before the columns are fitted to them. The fixed widths for
    // columns 1 and 2 come afterwards, or the fitting would overwrite them.
    onRetranslateUI();
    m_table->resizeColumnsToContents();
    m_table->setColumnWidth(1, m_desc->valueWidth);
    if (m_desc->unitWidth > 0)
        m_table->setColumnWidth(2, m_desc->unitWidth);
    m_values = paramtable::createValueItems(m_table, *m_desc->rowCount, m_desc->valueAlignment);
    if (m_desc->rowHeight > 0) {
        for (int r = 0; r < m_table->rowCount(); ++r)
            m_table->setRowHeight(r, m_desc->rowHeight);
    }
    // showValues fetches these two items from column 3 and passes them on, so they must exist
    // before the first line is shown.
    if (m_desc->statusCells) {
        for (int r = 0; r < 2; ++r) {
            auto *status = new QTableWidgetItem;
            status->setTextAlignment(Qt::AlignLeft);
            m_table->setItem(r, 3, status);
        }
    }
    paramtable::makeReadOnly(m_table);
    // For these pages the fitting replaces the fixed widths and row heights set above, and
    // showValues repeats it after each fill.
    if (m_desc->resizeAfterFill) {
        m_table->resizeColumnsToContents();
        m_table->resizeRowsToContents();
    }

    // The few form settings that only some pages have.
    const QLatin1String name(className);
    const bool wideForm = name == QLatin1String("BestposTable") || name == QLatin1String("BestnavTable");
    if (wideForm || name == QLatin1String("AgricTable"))
        m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    if (wideForm) {
        m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_table->setDragDropMode(QAbstractItemView::DragOnly);
        m_table->horizontalHeader()->setDefaultSectionSize(110);
    }
}

// The constructor calls this before m_values is filled, so it must not rely on the value items.
void FixedTablePage::onRetranslateUI()
{
    setWindowTitle(QStringLiteral("Form"));
    paramtable::setHeaders(m_table, m_desc->className, m_desc->boldHeader);
    paramtable::setRowTexts(m_table, m_desc->className, m_desc->rows, *m_desc->rowCount);
}

bool FixedTablePage::parseLine(QString line)
{
    const lineparse::FixedResult result = lineparse::parseFixed(m_desc->rule, *m_desc->rowCount, line, isVisible());
    if (result.outcome == lineparse::Outcome::Taken)
        showValues(result.values);
    // Any outcome but Rejected reports the line as handled, even when it was not Taken and the
    // table stays unchanged.
    return result.outcome != lineparse::Outcome::Rejected;
}

void FixedTablePage::showValues(const QStringList &values)
{
    // The shorter list sets the end: surplus values are ignored, and items without a new value
    // keep their old text.
    for (int i = 0; i < values.size() && i < m_values.size(); ++i)
        m_values[i]->setText(values.at(i));
    // The first two values appear twice: as they came in the value column, and through the status
    // and position type helpers in column 3.
    if (m_desc->statusCells && values.size() >= 2) {
        setSolStatusText(m_table->item(0, 3), values.at(0));
        setPosTypeText(m_table->item(1, 3), values.at(1));
    }
    if (m_desc->resizeAfterFill) {
        m_table->resizeColumnsToContents();
        m_table->resizeRowsToContents();
    }
}
