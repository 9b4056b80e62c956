/*
 * Declares a page that takes the log as text through parseLine and shows it in two tables, while
 * parseData turns every binary message down.
 */
#pragma once
// The RTKDATA log: 30 fixed fields in a parameter table, then one row per further satellite.

#include "../../frame/msgbasewidget.h"

#include <QVector>

class QTableWidget;
class QTableWidgetItem;

class TAMBERLY_EXPORT RtkdatTable : public MsgBaseWidget
{
    Q_OBJECT
public:
    // Q_INVOKABLE lets Qt's meta-object system construct the page at run time through newInstance.
    Q_INVOKABLE explicit RtkdatTable(QWidget *parent = nullptr, QString introStr = QString(),
                                     QTreeWidgetItem *treeParent = nullptr);
    bool parseLine(QString line) override;
    bool parseData(QByteArray) override { return false; }
    QTableWidget *table() const { return m_table1; }
    QTableWidget *satTable() const { return m_table2; }

public slots:
    void onRetranslateUI() override;

private:
    int m_lastSatCount = 0;
    QTableWidget *m_table1 = nullptr;
    QTableWidget *m_table2 = nullptr;
    QVector<QTableWidgetItem *> m_values;
};
