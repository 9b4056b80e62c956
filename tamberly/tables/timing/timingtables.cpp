/*
 * Builds the timing table pages and holds the two places where they depart from FixedTablePage.
 * Most classes only pass their class name up and inherit the rest. svnum replaces the line
 * parsing, while BDT adds a step to the handling of change events.
 */
#include "timingtables.h"

#include <QEvent>

BDT::BDT(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

LSINFO::LSINFO(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

tpfinfo::tpfinfo(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

PPSTable::PPSTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

GPT::GPT(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

GLT::GLT(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

GAT::GAT(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

UTC::UTC(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

timepos::timepos(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

JAM::JAM(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

// Qt delivers LanguageChange to widgets when a translator is installed or removed, so the texts
// follow a switch made while the page exists.
void BDT::changeEvent(QEvent *event)
{
    // The base sees every event first, whatever its type, so its own handling is kept and is
    // finished before the texts are applied again.
    FixedTablePage::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        onRetranslateUI();
}

svnum::svnum(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

// Returns true for any outcome but Rejected, and updates the table only for Taken. An outcome that
// is neither therefore returns true and leaves the shown values as they were.
bool svnum::parseLine(QString line)
{
    // The parser is told whether the page is on screen; isVisible() is also false when an ancestor
    // is hidden, not just the page itself.
    const lineparse::FixedResult result = lineparse::parseSvnum(line, isVisible());
    if (result.outcome == lineparse::Outcome::Taken)
        showValues(result.values);
    return result.outcome != lineparse::Outcome::Rejected;
}
