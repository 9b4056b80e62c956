#pragma once
// What a process that shows web pages (the main program, and every test that builds the main
// window) sets before it makes its application object.

// Shares OpenGL contexts between the web views and the widgets. The engine's sandbox cannot run
// as root (the first page load would end the process), so only then is it switched off; web
// security stays on.
void prepareWebEngine();
