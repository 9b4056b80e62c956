/*
 * Constructs the NMEA table pages, which differ here only in the class name each hands to
 * FixedTablePage; the rest of their behaviour is inherited.
 */
#include "nmeatables.h"

// staticMetaObject is a static member, so it can be read before the base is constructed. Q_OBJECT
// gives GGATable its own; without that macro the name would resolve to the inherited one and
// className() would return the base's name.
GGATable::GGATable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

GLLTable::GLLTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

GnhprTable::GnhprTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

// className() returns the name exactly as declared, here "GSTtable" with a small t, so renaming
// the class changes the string FixedTablePage receives.
GSTtable::GSTtable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

HDT::HDT(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

RMCTable::RMCTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

TRAtable::TRAtable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

VTGTable::VTGTable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}

ZDATable::ZDATable(QWidget *parent, QString introStr, QTreeWidgetItem *treeParent)
    : FixedTablePage(staticMetaObject.className(), parent, introStr, treeParent)
{
}
