#pragma once

// What the screen code of windows, their controls and their lists shares. Only platform/ui's own sources
// include this header.

#include "platform/ui/native.h"

#include <QIcon>
#include <QKeyEvent>
#include <QTabWidget>

#include <memory>
#include <string_view>

namespace kestramole {

QString qt(std::string_view text);

/// A key as the windows' rules name it: the keypad's Enter is the Enter key, and only Ctrl, Alt and Shift
/// count.
Key keyOf(const QKeyEvent& event);

/// One of the platform's own icons, by name ("lookup", "clear", "sort", "yes", "void", "print",
/// "blocked"); any other name draws three dots.
QIcon drawnIcon(std::string_view name);

/// The widget of a control, made for its kind.
std::unique_ptr<NativeControl> nativeControl(Control& control);
/// The widget side of a frame that a control stands for, and of a sheet of tabs and its pages.
std::unique_ptr<NativeControl> nativeFrame(Control& frame, QGroupBox* box);
std::unique_ptr<NativeControl> nativeTabPage(Control& page, QWidget* widget, QTabWidget& sheet);
std::unique_ptr<NativeControl> nativeTabSheet(TabSheet& tabs, QTabWidget* widget);

/// Lays the window's controls, lists, frames and tabs out as its layout places them, making the widget of
/// each.
QLayout* layOut(NativeWindow& window, const Layout& layout);

} // namespace kestramole
