/*
 * Constructors for the fixed-row log tables, which differ only in the class name they hand to
 * FixedTablePage. None has a body or sets up anything itself, so layout and parsing rest with the
 * base class. The name string is the one piece of information that tells the base which table it
 * is building, and parent, introStr and treeParent pass through unchanged.
 */
#include "logtables.h"

// Inside this constructor staticMetaObject means AgricTable's own, so the base receives
// "AgricTable". It is a static member and can be read before the base is constructed, whereas the
// virtual metaObject() called from the base constructor would not yet report the derived class.
AgricTable::AgricTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

BestposTable::BestposTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

PsrposTable::PsrposTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

TdifposTable::TdifposTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

MatchedposTable::MatchedposTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

// The trailing h makes this a different name from MatchedposTable, so the two classes hand
// different strings to the base.
MatchedposTableh::MatchedposTableh(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

BestxyzTable::BestxyzTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

BestvelTable::BestvelTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

PsrvelTable::PsrvelTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

TdifvelTable::TdifvelTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

// There is no branch on the tree name here; the constructor forwards its arguments like the others
// and leaves the choice of log to code outside it.
BestnavTable::BestnavTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

HeadingTable::HeadingTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

// Passes "HeadingTable2", not "HeadingTable", so the base can tell the two heading pages apart
// even when the other arguments are equal.
HeadingTable2::HeadingTable2(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

InspvaTable::InspvaTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

GpsionTable::GpsionTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

BdsionTable::BdsionTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

Bd3ionTable::Bd3ionTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

// The lower-case t is part of the string passed on. Changing the spelling of the class changes
// that string as well, so whatever is looked up by it has to change in step.
Galiontable::Galiontable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

GpsutcTable::GpsutcTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

BdsutcTable::BdsutcTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

GalutcTable::GalutcTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

FwinfoTable::FwinfoTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

RawimuxTable::RawimuxTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

AntennaTable::AntennaTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

// A further table of this kind follows the same pattern: its own Q_OBJECT class and a constructor
// that passes its own class name.
TimeTable::TimeTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}
