/*
 * Declares the timing pages as FixedTablePage subclasses, each with an invokable constructor that
 * takes a parent, an intro text and a tree parent. The base supplies the common table behaviour
 * through virtual methods. Two classes override one of these: svnum the parsing of a line, BDT the
 * reaction to change events. A page that needs neither is a constructor alone.
 */
#pragma once
// The timing receivers' sentence tables.

#include "../family/fixedtablepage.h"

class TAMBERLY_EXPORT LSINFO : public FixedTablePage
{
    Q_OBJECT
public:
    // moc also registers the shorter forms that the default arguments allow, so the page can be
    // created through the meta-object with three, two, one or no arguments.
    Q_INVOKABLE explicit LSINFO(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

// The lower-case spelling is part of the page's identity: className() yields "tpfinfo", and a
// lookup by that name is case-sensitive.
class TAMBERLY_EXPORT tpfinfo : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit tpfinfo(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT PPSTable : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit PPSTable(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT GPT : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit GPT(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT GLT : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit GLT(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT GAT : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit GAT(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT UTC : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit UTC(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT timepos : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit timepos(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT JAM : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit JAM(QWidget *parent = nullptr, QString introStr = QString(),
                            QTreeWidgetItem *treeParent = nullptr);
};

// The satellites-searched counts stand at fixed positions rather than one per row.
class TAMBERLY_EXPORT svnum : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit svnum(QWidget *parent = nullptr, QString introStr = QString(),
                               QTreeWidgetItem *treeParent = nullptr);
    // Replaces the base's parsing for this page alone. The result tells the caller whether the
    // line was accepted, not whether the table changed: false means rejected, while true can also
    // come without new values being shown.
    bool parseLine(QString line) override;
};

// Re-applies its texts on a language change as well.
class TAMBERLY_EXPORT BDT : public FixedTablePage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit BDT(QWidget *parent = nullptr, QString introStr = QString(),
                             QTreeWidgetItem *treeParent = nullptr);

protected:
    // Stays protected as in QWidget, since Qt reaches it by virtual dispatch. An override must
    // keep forwarding to FixedTablePage, or the base would no longer see the page's change events.
    void changeEvent(QEvent *event) override;
};
