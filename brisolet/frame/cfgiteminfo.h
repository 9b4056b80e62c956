#pragma once
// Records of the configuration item tables: one tree item per record, and the descriptions
// of the generic form panel.

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QString>
#include <QVector>

// One item of a family's tree.
struct CfgItemInfo
{
    QString command;       // query sent when the item is chosen; empty = none
    QMetaObject meta;      // panel class, created through its invokable (parent, textbrower) constructor
    QString title;         // translated tree text (context "QObject")
    int suffixFlag = 0;    // non-zero: the form-description key carries the family suffix
    int variant = 0;       // handed to CfgBaseWidget1::setVariant
};

// Description of a generic form panel.
struct CfgFormDesc
{
    int lineCount = 0;
    QVector<QString> lines;
    QString setTemplate;
    QString queryTemplate;
    int queryIndex = 0;
    QString title;
    QString cmdName;
    int flag = 0;
};

// A family's item table: the items in tree order and the form descriptions by key.
// Tables are built once and kept for the life of the process.
struct CfgItemTable
{
    QList<CfgItemInfo *> items;
    QMap<QString, CfgFormDesc> forms;

    CfgItemTable() = default;
    CfgItemTable(const CfgItemTable &) = delete;
    CfgItemTable &operator=(const CfgItemTable &) = delete;
    ~CfgItemTable() { qDeleteAll(items); }

    void append(const CfgItemInfo &item) { items.append(new CfgItemInfo(item)); }
    int count() const { return items.size(); }
};
