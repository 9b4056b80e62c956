#pragma once
// One paint of a satellite window: the window's style background around the cached picture, then
// the picture copied in (it is opaque). Painting the background under the picture as well would
// double the work of every paint of a maximised window.

#include <QImage>
#include <QPoint>

class QWidget;

void paintWithPicture(QWidget *window, const QImage &picture, const QPoint &at);
