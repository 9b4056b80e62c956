#pragma once
// The round lock button shown in the middle of the locked main window.

#include <QCoreApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QWidget>

// Registers the images of the screen lock and the platform settings window (:/imagesSub,
// :/images/platformLock.png); their windows call it themselves.
void initShellResources();

namespace Ui {

// The lock button's form, built in code.
class LockWidget
{
    Q_DECLARE_TR_FUNCTIONS(LockWidget)

public:
    QGridLayout *gridLayout = nullptr;
    QPushButton *LockButton = nullptr;

    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
};

} // namespace Ui

class LockWidget : public QWidget, public Ui::LockWidget
{
    Q_OBJECT

public:
    explicit LockWidget(QWidget *parent = nullptr);
    ~LockWidget() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // The lock button cannot be closed; the screen lock only hides it.
    void closeEvent(QCloseEvent *event) override;
};
