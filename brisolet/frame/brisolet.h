#pragma once
// The configuration library's entry object. The main program hands it its page stack and
// language code, places its item tree beside the stack, tells it the main receiver's family,
// feeds it the main receiver's bytes and sends the command texts it emits.

#include "brisolet_global.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTranslator>

class CFGParentWidget1;
class QTreeWidget;
class StackedWidget;

class BRISOLET_EXPORT Brisolet : public QObject
{
    Q_OBJECT

public:
    // lang "EN" installs the English texts; any other code the Chinese ones.
    Brisolet(StackedWidget *host, QString lang);
    ~Brisolet() override;

    // recType is an eRecType value. Creates the page host on the first call; every call shows
    // the family's first item and sends its query.
    void addItemToTree(int recType);
    // Made without parent; the caller's layout takes it over.
    QTreeWidget *getTreeWidget();

public slots:
    void onUpdateBuffer(QByteArray ba);

signals:
    void sendCmdRequest(QString cmd);
    void configViewTitleShow(QString nTitle);

private:
    void initTreeWidget();

    QTranslator m_translator;
    StackedWidget *m_hostStack = nullptr;
    QTreeWidget *m_treeWidget = nullptr;
    // The host stack owns the page once added; the guard notices when it went with the stack.
    QPointer<CFGParentWidget1> m_pageHost;
};
