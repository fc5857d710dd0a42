#pragma once

// Stand-ins for the screens of libraries a test program does not link. Each one opens with
// the screen's name and caption and, when it closes, gives back to the main window what the
// real screen gives back. A real screen registered under the same name takes precedence, so
// a test registers its own library's screens first.
void registrarPantallasSustitutas();
