/*
 * Shows lists of satellite observations in a table with the total above it, for three log kinds
 * that share one page. The kind chosen by the derived constructor decides the window size, row and
 * column counts, titles and how a line is parsed. For each line the parser returns an outcome, a
 * count and the row texts; the page blanks old rows if told to, then writes the new ones and
 * remembers the count for the next blanking.
 */
#include "observationtables.h"

#include "../family/paramtable.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QTableWidget>

using lineparse::ObservationKind;

namespace {
constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
}

ObservationPage::ObservationPage(ObservationKind kind, const char *className, QWidget *parent,
                                 const QString &introStr, QTreeWidgetItem *treeParent)
    : MsgBaseWidget(parent, introStr, treeParent)
    , m_kind(kind)
    , m_context(className)
{
    const bool obsvm = kind == ObservationKind::Obsvm;
    setObjectName(QLatin1String(className));
    resize(obsvm ? QSize(747, 607) : QSize(580, 392));

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(6, 6, 3, 3);
    auto *countRow = new QHBoxLayout;
    countRow->setObjectName(QStringLiteral("horizontalLayout"));
    countRow->addItem(new QSpacerItem(obsvm ? 318 : 40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("label"));
    m_caption->setMinimumSize(100, 40);
    m_caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    countRow->addWidget(m_caption);
    m_count = new QLineEdit(this);
    m_count->setObjectName(QStringLiteral("lineEdit"));
    m_count->setMinimumSize(120, 40);
    m_count->setMaximumWidth(120);
    m_count->setAlignment(Qt::AlignCenter);
    m_count->setReadOnly(true);
    countRow->addWidget(m_count);
    countRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The items are spacer, caption, count and spacer, numbered from 0. Stretch 1 on the first and
    // 2 on the last puts the pair left of centre: 300 spare pixels split into about 100 and 200.
    countRow->setStretch(0, 1);
    countRow->setStretch(3, 2);
    layout->addLayout(countRow);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    // Must agree with the title arrays in onRetranslateUI, which hold 11 and 10 entries and are
    // indexed up to this count.
    m_table->setColumnCount(obsvm ? 11 : 10);
    // Also the limit for parsing, since parseLine passes rowCount() to the parser.
    m_table->setRowCount(obsvm ? 300 : 200);
    m_table->verticalHeader()->setVisible(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_table);

    // Runs after the caption, table and column count exist, because it uses all of them.
    onRetranslateUI();
    paramtable::fillEmptyItems(m_table, kCentre);
    paramtable::makeReadOnly(m_table);
}

void ObservationPage::onRetranslateUI()
{
    static const char *const kRangeHeaders[] = {"PRN", "glofreq", "psr", "psr std", "adr",
                                                "adr std", "dopp", "CNo", "locktime", "ch-tr-status"};
    // The order differs from the range titles: adr comes before psr std here, and a REV column is
    // added.
    static const char *const kObsvmHeaders[] = {"System Freq", "PRN/ slot", "psr", "adr", "psr std", "adr std",
                                                "dopp", "C/No", "REV", "locktime", "ch-tr-status"};
    const bool obsvm = m_kind == ObservationKind::Obsvm;
    setWindowTitle(QStringLiteral("Form"));
    // The two captions differ in their colon, full-width for Obsvm and ASCII otherwise, so they
    // are separate lookup keys for translation.
    m_caption->setText(obsvm ? QCoreApplication::translate(m_context, "观测值总数：")
                             : QCoreApplication::translate(m_context, "观测值总数:"));
    QStringList headers;
    for (int c = 0; c < m_table->columnCount(); ++c)
        headers << QLatin1String(obsvm ? kObsvmHeaders[c] : kRangeHeaders[c]);
    m_table->setHorizontalHeaderLabels(headers);
}

bool ObservationPage::parseLine(QString line)
{
    const lineparse::ObservationResult result =
        lineparse::parseObservations(m_kind, m_table->rowCount(), line, isVisible());
    // Uses the count of the last line shown, so it must run before m_previousCount is replaced. It
    // also comes before the outcome check, so requested blanking happens even when the line is not
    // displayed.
    if (result.blankPrevious)
        paramtable::blankRows(m_table, m_previousCount);
    // A line taken while hidden returns true but leaves the rows and the count as they are; other
    // outcomes return false.
    if (result.outcome != lineparse::Outcome::Taken)
        return result.outcome == lineparse::Outcome::TakenHidden;
    // Writes only the rows supplied. With 30 rows after 50, rows 30 to 49 are emptied only by the
    // blanking above.
    for (int r = 0; r < result.rows.size(); ++r)
        paramtable::setRowTexts(m_table, r, result.rows.at(r));
    m_count->setText(QString::number(result.count));
    m_previousCount = result.count;
    return true;
}

RangeTable::RangeTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : ObservationPage(ObservationKind::Range, staticMetaObject.className(), parent, introStr, treeParent)
{
}

RangehTable::RangehTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : ObservationPage(ObservationKind::Rangeh, staticMetaObject.className(), parent, introStr, treeParent)
{
}

ObsvmTable::ObsvmTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : ObservationPage(ObservationKind::Obsvm, staticMetaObject.className(), parent, introStr, treeParent)
{
}
