/*
 * Gives each NMEA table a class of its own on top of FixedTablePage, so that a page is identified
 * by its meta-object class name rather than by code of its own. The classes add no state and
 * override nothing; a constructor passes the name, intro text and tree parent up, and the base
 * does the rest.
 */
#pragma once
// The fixed-row NMEA sentence tables (and the HPR page at the head of the log group). GGATable and
// RMCTable pick their key ("GGA," or "GGAH", "RMC," or "RMCH") by the tree name.

#include "../family/fixedtablepage.h"

class TAMBERLY_EXPORT GGATable : public FixedTablePage
{
    Q_OBJECT
public:
    // Q_INVOKABLE records the constructor in the meta-object, which QMetaObject::newInstance()
    // needs to create a page at run time. Arguments passed that way are matched by type, so
    // changing a parameter type here breaks such callers at run time, not at compile time.
    Q_INVOKABLE explicit GGATable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT GLLTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit GLLTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT GnhprTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit GnhprTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT GSTtable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit GSTtable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

// There is no "Table" suffix here, so the base receives plain "HDT".
class TAMBERLY_EXPORT HDT : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit HDT(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT RMCTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit RMCTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT TRAtable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TRAtable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT VTGTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit VTGTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT ZDATable : public FixedTablePage
{
    Q_OBJECT
public:
    // With every parameter defaulted, a single QWidget pointer is enough to call this; explicit
    // keeps such a pointer from converting silently into a page.
    Q_INVOKABLE explicit ZDATable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};
