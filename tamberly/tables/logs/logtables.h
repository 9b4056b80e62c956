/*
 * Declares one thin widget class per fixed-row log, all direct children of FixedTablePage. They
 * add no fields and override nothing, so an instance behaves as the base does for the class name
 * it was given. Separate classes still matter, because each has its own meta-object, which
 * supplies that name and lets Qt create the widget through its invokable constructor. Changes to
 * parsing or layout therefore belong in the base, not here.
 */
#pragma once
// The fixed-row ASCII log tables. Each class only names its descriptor (tabledescriptors.cpp);
// BestnavTable, HeadingTable and HeadingTable2 pick their log by the tree name they are created with.

#include "../family/fixedtablepage.h"

// Q_OBJECT is required even though the class has no signals or slots. Without it staticMetaObject
// would be the one inherited from FixedTablePage, and the constructor would pass the base's name
// instead of "AgricTable".
class TAMBERLY_EXPORT AgricTable : public FixedTablePage
{
    Q_OBJECT
public:
    // Q_INVOKABLE lets QMetaObject::newInstance() build the widget from its meta-object alone.
    // That call matches argument types by name, so changing the parameter types here can make such
    // a creation fail at run time while the code still compiles.
    Q_INVOKABLE explicit AgricTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

// A sibling of the other tables, not a parent of any: qobject_cast from one of these classes to
// another gives null.
class TAMBERLY_EXPORT BestposTable : public FixedTablePage
{
    Q_OBJECT
public:
    // Because of the default arguments, moc also registers the shorter forms, so the widget can be
    // created with no arguments, with a parent, with a parent and text, or with all three.
    Q_INVOKABLE explicit BestposTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT PsrposTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit PsrposTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT TdifposTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdifposTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT MatchedposTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit MatchedposTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

// Not derived from MatchedposTable despite the similar name; a change made to one class does not
// reach the other.
class TAMBERLY_EXPORT MatchedposTableh : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit MatchedposTableh(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT BestxyzTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit BestxyzTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT BestvelTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit BestvelTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT PsrvelTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit PsrvelTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT TdifvelTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdifvelTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

// One class serves more than one log, so the class name alone does not identify what an instance
// shows.
class TAMBERLY_EXPORT BestnavTable : public FixedTablePage
{
    Q_OBJECT
public:
    // When the arguments are left out, introStr is empty and treeParent is null, so no tree name
    // is supplied through them.
    Q_INVOKABLE explicit BestnavTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

// Shares no code with HeadingTable2 beyond the base class, although both choose their log by tree
// name.
class TAMBERLY_EXPORT HeadingTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit HeadingTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT HeadingTable2 : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit HeadingTable2(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT InspvaTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit InspvaTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT GpsionTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit GpsionTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT BdsionTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit BdsionTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT Bd3ionTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit Bd3ionTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

// Spelled with a lower-case t, unlike its neighbours. Names are compared case-sensitively by Qt's
// meta-object system, so code that refers to this class by string must use exactly this form.
class TAMBERLY_EXPORT Galiontable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit Galiontable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT GpsutcTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit GpsutcTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT BdsutcTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit BdsutcTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT GalutcTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit GalutcTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT FwinfoTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit FwinfoTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT RawimuxTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit RawimuxTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT AntennaTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit AntennaTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

// Like the others it keeps no state of its own; anything remembered between lines lives in
// FixedTablePage.
class TAMBERLY_EXPORT TimeTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TimeTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};
