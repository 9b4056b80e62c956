#pragma once
// A table page with one row per field of its line, built from its descriptor.

#include "../../frame/msgbasewidget.h"
#include "tabledescriptors.h"

#include <QVector>

class QTableWidget;
class QTableWidgetItem;

class TAMBERLY_EXPORT FixedTablePage : public MsgBaseWidget
{
    Q_OBJECT
public:
    bool parseLine(QString line) override;
    bool parseData(QByteArray) override { return false; }

    const FixedTableDesc *descriptor() const { return m_desc; }
    QTableWidget *table() const { return m_table; }

public slots:
    void onRetranslateUI() override;

protected:
    // className picks the descriptor (with the tree name, for classes serving several logs).
    FixedTablePage(const char *className, QWidget *parent, const QString &introStr, QTreeWidgetItem *treeParent);
    void showValues(const QStringList &values);

private:
    const FixedTableDesc *m_desc = nullptr;
    QTableWidget *m_table = nullptr;
    QVector<QTableWidgetItem *> m_values;
};
