#pragma once
// A combo box that shows a current text too long for it with an ellipsis, in the middle by default
// (the start and the end of a device path tell most), and the whole text as its tool tip. The items
// keep their full texts.

#include <QComboBox>

class ElidingComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ElidingComboBox(QWidget *parent = nullptr);

    // Where the ellipsis goes (Qt::ElideMiddle unless set).
    void setElideMode(Qt::TextElideMode mode);
    // The text as drawn in a label area `width` pixels wide.
    QString shownText(int width) const;
    // Width of the label area at the current size.
    int labelWidth() const;
    // Wide enough that the longest entry shows whole in the label area.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::TextElideMode m_elideMode = Qt::ElideMiddle;
};
