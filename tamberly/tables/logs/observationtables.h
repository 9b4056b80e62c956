/*
 * Declares the observation page and three variants that differ only in the kind they pass to it. A
 * line given to parseLine fills both the table and the count field, and the page keeps the last
 * count so that the next line can clear old rows.
 */
#pragma once
// Observation lists: one row per signal of one satellite, with the count above the table.

#include "../../frame/msgbasewidget.h"
#include "../family/lineparsers.h"

class QLabel;
class QLineEdit;
class QTableWidget;

class TAMBERLY_EXPORT ObservationPage : public MsgBaseWidget
{
    Q_OBJECT
public:
    bool parseLine(QString line) override;
    // Byte input is refused; this page reads text lines only.
    bool parseData(QByteArray) override { return false; }
    QTableWidget *table() const { return m_table; }
    QLineEdit *countEdit() const { return m_count; }

public slots:
    void onRetranslateUI() override;

protected:
    ObservationPage(lineparse::ObservationKind kind, const char *className, QWidget *parent,
                    const QString &introStr, QTreeWidgetItem *treeParent);

private:
    lineparse::ObservationKind m_kind;
    // Translation context, the derived class's name. The pointer is kept without copying the text,
    // so it must stay valid for the page's lifetime, as className() strings do.
    const char *m_context;
    // Count from the last line displayed, 0 before the first; hidden lines do not change it.
    int m_previousCount = 0;
    QLabel *m_caption = nullptr;
    QLineEdit *m_count = nullptr;
    QTableWidget *m_table = nullptr;
};

class TAMBERLY_EXPORT RangeTable : public ObservationPage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit RangeTable(QWidget *parent = nullptr, QString introStr = QString(),
                                    QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT RangehTable : public ObservationPage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit RangehTable(QWidget *parent = nullptr, QString introStr = QString(),
                                     QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT ObsvmTable : public ObservationPage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit ObsvmTable(QWidget *parent = nullptr, QString introStr = QString(),
                                    QTreeWidgetItem *treeParent = nullptr);
};
