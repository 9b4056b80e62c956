/*
 * Builds a title strip with restore, maximise and close buttons. It acts on no click itself:
 * QCustomWindow connects to the buttons through the accessors and shows, moves and hides the
 * strip.
 */
#include "minwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The # selectors match the object names set in the constructor; renaming a widget there without
// changing its rule here loses its size and image.
const char kStripStyle[] =
    "MinWidget{background: white; border : 1px solid gray;}"
    "#TTitleWidget{background-color: rgb(225, 231, 244); min-height:30; max-height:30;}"
    "QPushButton#MMinButton,#MMaxButton,#CCloseButton{min-width:30; max-width:30; border:0px; border-radius:0;"
    " background: transparent; background-repeat:no-repeat; background-position:center center;"
    " background-color: rgb(225, 231, 244);}"
    "QPushButton#MMinButton{background-image: url(:/imagesBase/normal_gray.png);}"
    "QPushButton#MMinButton:hover{background-image: url(:/imagesBase/normal_hover.png);}"
    "QPushButton#MMaxButton{background-image: url(:/imagesBase/max_gray.png);}"
    "QPushButton#MMaxButton:hover{background-image: url(:/imagesBase/max_hover.png);}"
    "QPushButton#CCloseButton{background-image: url(:/imagesBase/close_gray.png);}"
    "QPushButton#CCloseButton:hover{background-image: url(:/imagesBase/close_hover.png);}";

} // namespace

MinWidget::MinWidget(QWidget *parent)
    : QWidget(parent)
    , m_titleLabel(new QLabel(this))
    , m_restoreButton(new QPushButton(this))
    , m_maxButton(new QPushButton(this))
    , m_closeButton(new QPushButton(this))
    , m_titleWidget(new QWidget(this))
{
    m_titleLabel->setObjectName(QStringLiteral("TTitleLabel"));
    m_restoreButton->setObjectName(QStringLiteral("MMinButton"));
    m_maxButton->setObjectName(QStringLiteral("MMaxButton"));
    m_closeButton->setObjectName(QStringLiteral("CCloseButton"));
    m_titleWidget->setObjectName(QStringLiteral("TTitleWidget"));

    auto *row = new QHBoxLayout(m_titleWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_titleLabel);
    // The stretch takes the spare width and so pushes the buttons to the right end.
    row->addStretch();
    row->addWidget(m_restoreButton);
    row->addWidget(m_maxButton);
    row->addWidget(m_closeButton);

    auto *column = new QVBoxLayout(this);
    column->addWidget(m_titleWidget);

    // These flags hold no window type, so with a parent the strip stays a child inside it; without
    // one it is a frameless top-level window.
    setWindowFlags(Qt::FramelessWindowHint);
    setStyleSheet(QString::fromLatin1(kStripStyle));
    onRetranslateUI();
}

MinWidget::~MinWidget() = default;

void MinWidget::onRetranslateUI()
{
    // The literals are the translation keys. Calling this again after a change of translator
    // refreshes the tool tips.
    m_restoreButton->setToolTip(tr("向下还原"));
    m_maxButton->setToolTip(tr("最大化"));
    m_closeButton->setToolTip(tr("关闭"));
}
