#pragma once
// The satellites in view, one row per satellite of every system's GSV sentences.

#include "../../frame/msgbasewidget.h"
#include "gsvstore.h"

class QLabel;
class QLineEdit;
class QTableWidget;

class TAMBERLY_EXPORT GSVTable : public MsgBaseWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit GSVTable(QWidget *parent = nullptr, QString introStr = QString(),
                                  QTreeWidgetItem *treeParent = nullptr);
    bool parseLine(QString line) override;
    bool parseData(QByteArray) override { return false; }
    QTableWidget *table() const { return m_table; }
    QLineEdit *countEdit() const { return m_count; }

public slots:
    void onRetranslateUI() override;
    // Rebuilds the table and the count from the store.
    void clearTimeOut();

private:
    // Widens the note, within its maximum, until its text fits its fixed height.
    void fitNote();
    void showCell(int row, int column, const QString &text);

    GsvStore m_store;
    QLabel *m_note = nullptr;
    QLabel *m_caption = nullptr;
    QLineEdit *m_count = nullptr;
    QTableWidget *m_table = nullptr;
};
