#pragma once
// Attributes shared by the frameless windows and their title bar.

#include <QObject>

namespace QCustomAttrs {
Q_NAMESPACE

// Buttons of a title bar; a window chooses which are shown.
enum WindowButton {
    Minimize = 0x1,
    Maximize = 0x2,
    Close = 0x4,
};
Q_DECLARE_FLAGS(WindowButtons, WindowButton)
Q_FLAG_NS(WindowButtons)

} // namespace QCustomAttrs

Q_DECLARE_OPERATORS_FOR_FLAGS(QCustomAttrs::WindowButtons)
