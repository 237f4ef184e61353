// The window's pictures, drawn when asked: the unmarked and marked boxes of the branch grid, and the
// program's icon. Needs a running QGuiApplication.
#pragma once

#include <QIcon>
#include <QPixmap>

QPixmap CaixaDesmarcada();  // 16 x 16
QPixmap CaixaMarcada();     // 16 x 16, the same box with a tick
QIcon IconePrograma();
