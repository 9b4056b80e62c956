#pragma once
// The single message page of the decoder families (4 and 5): hands every chunk of receiver bytes
// to the decoding library, asks it every few seconds which messages are present (for the tree
// colours) and shows the one message chosen in the tree, laid out by its field file in
// "MessageConfig" under the working directory.

#include "../frame/msgbasewidget.h"

#include "ostrevan.h"

#include <QStringList>
#include <QVector>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QTableWidget;
class QTableWidgetItem;

class TAMBERLY_EXPORT BasicWidget : public MsgBaseWidget
{
    Q_OBJECT
public:
    // Source of the current UTC time in whole seconds; tests replace it. Setting a clock (an empty
    // one restores the system clock) also forgets when the ID list was last fetched.
    using Clock = std::function<quint32()>;
    static void setClock(Clock clock);
    static quint32 currentSeconds();

    Q_INVOKABLE explicit BasicWidget(QWidget *parent = nullptr, QString introStr = QString(),
                                     QTreeWidgetItem *treeParent = nullptr);
    ~BasicWidget() override;

    bool parseLine(QString) override { return false; }
    // Feeds the library; may refresh the ID list and fetch texts of the selected message. Safe to
    // call from the host's worker thread.
    bool parseData(QByteArray data) override;

    bool selectMessage(QString name);
    NV_GNSS_MSGID_T messageId(QString name) const;
    void setFileLanguage(bool chinese);
    void addFullItems(QTreeWidgetItem *group);
    void addReducedItems(QTreeWidgetItem *group);
    // The item of that cell, or a new empty one put into it.
    QTableWidgetItem *valueItem(int row, int column);

    QTableWidget *table() const { return m_table; }
    QComboBox *systemBox() const { return m_system; }
    QFrame *systemFrame() const { return m_frame; }
    QString currentMessageName() const { return m_currentName; }
    NV_GNSS_MSGID_T selectedId() const { return m_selectedId; }
    QString fileSuffix() const { return m_suffix; }

signals:
    void sendCurMsgNameList(QStringList n_curMsgNameList);
    void sendDecodeData(QString text);
    // The IDs travel as a copy: the library's area is rewritten at the next fetch.
    void sendDecodeMsgList(int count, QVector<NV_GNSS_MSGID_T> ids);

public slots:
    void showDecodeData(QString text);
    void showDecodeMsgList(int count, QVector<NV_GNSS_MSGID_T> ids);
    void onRetranslateUI() override;

private:
    void buildForm();
    void applyTexts();
    void addItems(const QStringList &names, QTreeWidgetItem *group);
    QString filePath(const QString &name) const;
    bool loadRowFile(const QString &name);
    bool fillRows(const QStringList &lines);
    void loadHeaderLabels(const QString &name);
    void setDefaultHeader();
    void clearValues();

    QString m_currentName;
    QString m_suffix;
    bool m_reduced = false;
    // Written in the GUI thread under the library lock, read by the feed under it.
    NV_GNSS_MSGID_T m_selectedId = 0;
    GNSS_MSG_DATA_T m_record;

    QFrame *m_frame = nullptr;
    QLabel *m_systemLabel = nullptr;
    QComboBox *m_system = nullptr;
    QTableWidget *m_table = nullptr;
};
